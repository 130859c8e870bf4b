#include "integrations/monitoringplatform/u_nice_planet_api.h"

#include "platform/db/value.h"
#include "platform/net/json.h"
#include "platform/ui/messages.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace orbek {

namespace {

using npJson = net::Json;

const char* const kNpMascara = "********";

// An error of an operation, handled as its failure.
struct NpFalha : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string npMaiusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

bool npSoDigitos(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string npNumero(double v) {
    return db::generalNumber(v, 15);
}

std::string npSemBarraInvertida(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '\\'), s.end());
    return s;
}

npJson npParse(const std::string& texto) {
    npJson j = net::parseAnswerOrDiscarded(texto);
    if (j.is_discarded()) throw NpFalha("Resposta da plataforma não é um JSON válido.");
    return j;
}

npJson npObjeto(const std::string& texto) {
    npJson j = npParse(texto);
    if (!j.is_object()) throw NpFalha("Resposta da plataforma não é um objeto JSON.");
    return j;
}

npJson npLista(const std::string& texto) {
    npJson j = npParse(texto);
    if (!j.is_array()) throw NpFalha("Resposta da plataforma não é uma lista JSON.");
    return j;
}

// Strict readers: a missing key reads empty, 0 or false; another JSON type fails.
std::string npTexto(const npJson& o, const char* chave) {
    if (!o.is_object() || !o.contains(chave) || o.at(chave).is_null()) return {};
    const npJson& v = o.at(chave);
    if (!v.is_string()) throw NpFalha(std::string("Resposta da plataforma: o campo \"") + chave + "\" não é texto.");
    return v.get<std::string>();
}

std::string npInsertId(const npJson& o) {
    if (!o.is_object() || !o.contains("insert_id") || o.at("insert_id").is_null()) return "0";
    const npJson& v = o.at("insert_id");
    if (!v.is_number()) throw NpFalha("Resposta da plataforma: o campo \"insert_id\" não é número.");
    return std::to_string(v.get<long long>());
}

bool npErro(const npJson& o) {
    if (!o.is_object() || !o.contains("error") || o.at("error").is_null()) return false;
    const npJson& v = o.at("error");
    if (!v.is_boolean()) throw NpFalha("Resposta da plataforma: o campo \"error\" não é lógico.");
    return v.get<bool>();
}

// Lenient reader of the monitoring fields: any JSON type, as text.
std::string npQualquer(const npJson& o, const char* chave) {
    if (!o.is_object() || !o.contains(chave)) return {};
    const npJson& v = o.at(chave);
    if (v.is_null()) return {};
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

// A monitoring date-time: a number of days, or a text in the day-month-year form; else zero.
db::DateTime npDataVariante(const npJson& o, const char* chave) {
    if (!o.is_object() || !o.contains(chave)) return {};
    const npJson& v = o.at(chave);
    if (v.is_number()) return db::DateTime(v.get<double>());
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.size() >= 10 && s[2] == '/' && s[5] == '/')
            if (auto d = db::DateTime::parse(s)) return *d;
    }
    return {};
}

// A request date-time in "yyyy-mm-dd hh:nn:ss"; empty or unreadable leaves the field unset.
void npDataISO(const std::string& texto, db::DateTime& destino) {
    const std::string br = dataISOParaBR(texto);
    if (br.empty()) return;
    if (auto d = db::DateTime::parse(br)) destino = *d;
}

// The value of a key masked in a JSON text, at any depth, also in a cut or damaged one.
std::string npMascarar(const std::string& texto, const char* chave) {
    return net::maskJsonSecrets(texto, [chave](std::string_view k) { return k == chave; }, kNpMascara);
}

const char* npNomeMetodo(tMetodo m) {
    switch (m) {
    case tMetodo::GET: return "GET";
    case tMetodo::PUT: return "PUT";
    case tMetodo::POST: break;
    }
    return "POST";
}

std::string npDescricaoSolicitacao(const std::string& c) {
    if (c == "0") return "Em Aberto";
    if (c == "1") return "Em Análise";
    if (c == "2") return "Respondida";
    if (c == "3") return "Dados Insuficientes";
    return {};
}

std::string npDescricaoMonitoramento(const std::string& c) {
    if (c == "0") return "Em Aberto";
    if (c == "1") return "Liberado";
    if (c == "2") return "Alerta";
    if (c == "3") return "Bloqueado";
    return {};
}

std::string npFormataDocumento(const std::string& documento) {
    std::string d;
    for (char c : documento)
        if (std::isdigit(static_cast<unsigned char>(c))) d += c;
    if (documento.size() > 14 && d.size() == 14)
        return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
    if (documento.size() <= 14 && d.size() == 11)
        return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
    return d;
}

std::string npMimeDe(const std::string& arquivo) {
    const auto p = arquivo.find_last_of('.');
    const std::string ext = p == std::string::npos ? "" : npMaiusculas(arquivo.substr(p + 1));
    if (ext == "PDF") return "application/pdf";
    if (ext == "JPG" || ext == "JPEG") return "image/jpeg";
    if (ext == "PNG") return "image/png";
    if (ext == "XML") return "application/xml";
    if (ext == "TXT") return "text/plain";
    return "application/octet-stream";
}

} // namespace

// ---- plain helpers ----

std::string ateUltimaChave(const std::string& texto) {
    const int p = posicaoUltima(texto, '}');
    return p == 0 ? std::string() : texto.substr(0, static_cast<size_t>(p));
}

int posicaoUltima(const std::string& texto, char caractere) {
    const auto p = texto.rfind(caractere);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

std::string dataISOParaBR(const std::string& texto) {
    if (texto.find_first_not_of(' ') == std::string::npos) return {};
    if (texto.size() < 10) return texto;
    std::string r = texto.substr(8, 2) + "/" + texto.substr(5, 2) + "/" + texto.substr(0, 4);
    if (texto.size() > 10) r += texto.substr(10, 9);
    return r;
}

std::string jsonErro(const std::string& mensagem) {
    npJson j = npJson::object();
    j["Erro"] = mensagem;
    return j.dump();
}

// ---- the registration family ----

enum class NpLeitura { A, B, C, D };

struct tNicePlanetAPI::OperacaoCadastro {
    const char* prefixo;
    const char* recurso;
    tMetodo metodo;
    bool multipart;
    bool cortar;  // the answer is cut after its last "}"
    NpLeitura leitura;
    const char* identificador;
};

namespace {
using NpOp = tNicePlanetAPI::OperacaoCadastro;
const NpOp kNpInserirPecuarista{"PEC", "pecuarista_novo", tMetodo::POST, false, false, NpLeitura::A, "Pecuarista - "};
const NpOp kNpInserirPropriedade{"PRO", "propriedade_nova", tMetodo::POST, false, false, NpLeitura::A, "Propriedade - "};
const NpOp kNpInserirVinculo{"VCL", "vinculo_novo", tMetodo::POST, false, false, NpLeitura::A, "Vinculo - "};
const NpOp kNpInserirNFe{"NFe", "nfe_nova", tMetodo::POST, false, true, NpLeitura::B, "NFe - "};
const NpOp kNpInserirGTA{"GTA", "gta_nova", tMetodo::POST, false, true, NpLeitura::B, "GTA - "};
const NpOp kNpInserirArqPec{"APC", "pecuarista_files_novo", tMetodo::POST, true, false, NpLeitura::C,
                            "Arquivo Pecuarista - "};
const NpOp kNpInserirArqPro{"APR", "propriedade_files_novo", tMetodo::POST, true, false, NpLeitura::C,
                            "Arquivo Propriedade - "};
const NpOp kNpAlterarPecuarista{"PEC", "pecuarista_editar", tMetodo::PUT, false, false, NpLeitura::D, "Pecuarista - "};
const NpOp kNpAlterarPropriedade{"PRO", "propriedade_editar", tMetodo::PUT, false, false, NpLeitura::D,
                                 "Propriedade - "};
const NpOp kNpAlterarVinculo{"VCL", "vinculo_editar", tMetodo::PUT, false, false, NpLeitura::D, "Vinculo - "};
const NpOp kNpAlterarNFe{"NFe", "nfe_editar", tMetodo::PUT, false, true, NpLeitura::D, "NFe - "};
const NpOp kNpAlterarArqPec{"APC", "pecuarista_files_editar", tMetodo::PUT, false, false, NpLeitura::D,
                            "Arquivo Pecuarista - "};
const NpOp kNpAlterarArqPro{"APR", "propriedade_files_editar", tMetodo::PUT, false, false, NpLeitura::D,
                            "Arquivo Proprietario - "};
} // namespace

tNicePlanetAPI::tNicePlanetAPI(db::Database& Database) : tNicePlanetAPI(Database, net::defaultSettings()) {}

tNicePlanetAPI::tNicePlanetAPI(db::Database& Database, net::Settings settings)
    : FDataBase(Database), FSettings(std::move(settings)) {
    carregarConfiguracao(0);
}

void tNicePlanetAPI::carregarConfiguracao(double idApi) {
    db::Query q(FDataBase);
    if (idApi == 0) {
        q.SQL().setText("select url, usuario, orbek_mat.senha_integracao_api(id_integracao_api) as senha, dominio"
                        "  from orbek_mat.integracao_api where nome = 'SMGEO'");
    } else {
        q.SQL().setText("select url, usuario, orbek_mat.senha_integracao_api(id_integracao_api) as senha, dominio"
                        "  from orbek_mat.integracao_api "
                        "where id_integracao_api = :id_integracao_api");
        q.ParamByName("id_integracao_api").setAsFloat(idApi);
    }
    q.Open();
    if (q.IsEmpty()) return;
    FHost = q.FieldByName("url").asString();
    FUsuario = q.FieldByName("usuario").asString();
    FSenha = q.FieldByName("senha").asString();
    FDominio = q.FieldByName("dominio").asString();
}

// Finds the platform's resource; a resource that is not configured always fails (nothing is sent
// to the address of an earlier lookup).
bool tNicePlanetAPI::buscarRecurso(const std::string& nome) {
    db::Query q(FDataBase);
    q.SQL().setText(
        "select r.id_integracao_recurso, r.id_integracao_api, r.stored_procedure\n"
        "  from orbek_mat.integracao_recurso r\n"
        "  join orbek_mat.integracao_api a on a.id_integracao_api = r.id_integracao_api\n"
        " where coalesce(a.id_integracao_api_principal, a.id_integracao_api) =\n"
        "       (select min(niceplanet_id_api) from orbek_pec.parametro_ordem_compra_gado)\n"
        "   and upper(r.nome_recurso) = upper(:nome_recurso)\n"
        " order by r.id_integracao_recurso");
    q.ParamByName("nome_recurso").setAsString(nome);
    q.Open();
    if (q.IsEmpty()) {
        FServico.clear();
        FServicoHost.clear();
        FServicoIdRecurso = 0;
        throw NpFalha("Recurso " + nome + " não parametrizado na MarvolenAPI! Por farvor verifique");
    }
    carregarConfiguracao(q.FieldByName("id_integracao_api").asFloat());
    FServicoIdRecurso = q.FieldByName("id_integracao_recurso").asFloat();
    FServico = q.FieldByName("stored_procedure").asString();
    FServicoHost = FHost + FServico;
    return true;
}

tNicePlanetAPI::Resposta tNicePlanetAPI::enviar(net::Request pedido) {
    Resposta r;
    try {
        net::HttpClient cliente(FSettings);
        const net::Response resp = cliente.send(pedido);
        r.texto = resp.body;
        if (!resp.ok()) {
            std::string msg;
            npJson j = net::parseAnswerOrDiscarded(resp.body);
            if (j.is_object() && j.contains("message") && j["message"].is_string()) msg = j["message"].get<std::string>();
            r.erro = "Erro HTTP " + std::to_string(resp.status) + (msg.empty() ? "" : " - " + msg);
        }
    } catch (const std::exception& e) {
        r.erro = e.what();
    }
    if (!r.erro.empty()) {
        npJson j = npJson::object();
        j["status"] = "error";
        j["message"] = r.erro;
        r.texto = j.dump();
    }
    return r;
}

tNicePlanetAPI::Resposta tNicePlanetAPI::requisicaoJson(const std::string& url, const std::string& corpo,
                                                        tMetodo metodo, const std::string& token,
                                                        bool corpoComSenha) {
    net::Request pedido;
    pedido.method = npNomeMetodo(metodo);
    pedido.url = url;
    pedido.headers.push_back({"Content-Type", "application/json"});
    if (!token.empty()) pedido.headers.push_back({"X-Token", token});
    pedido.headersCarryCredentials = !token.empty();
    pedido.bodyCarriesCredentials = corpoComSenha;
    if (metodo != tMetodo::GET) pedido.body = corpo;
    return enviar(std::move(pedido));
}

tNicePlanetAPI::Resposta tNicePlanetAPI::requisicaoMultipart(const std::string& url, const std::string& corpo,
                                                             tMetodo metodo, const std::string& token) {
    net::Request pedido;
    pedido.url = url;
    if (!token.empty()) pedido.headers.push_back({"X-Token", token});
    pedido.headersCarryCredentials = !token.empty();
    if (metodo == tMetodo::GET) {
        pedido.method = "GET";
        return enviar(std::move(pedido));
    }
    npJson campos;
    if (!corpo.empty()) campos = net::parseAnswerOrDiscarded(corpo);
    if (corpo.empty() || campos.is_discarded() || !campos.is_object()) throw NpFalha("JSON de Envio está vazio.");
    std::random_device rd;
    const std::string limite = "----OrbekLimite" + std::to_string(rd()) + std::to_string(rd());
    std::string corpoMp;
    for (auto it = campos.begin(); it != campos.end(); ++it) {
        const std::string valor = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
        if (npMaiusculas(it.key()) == "FILE") {
            std::ifstream f(valor, std::ios::binary);
            if (!f) continue;  // a file that cannot be read is left out
            std::ostringstream conteudo;
            conteudo << f.rdbuf();
            const auto barra = valor.find_last_of("/\\");
            const std::string nomeArq = barra == std::string::npos ? valor : valor.substr(barra + 1);
            corpoMp += "--" + limite + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + nomeArq +
                       "\"\r\nContent-Type: " + npMimeDe(nomeArq) + "\r\n\r\n" + conteudo.str() + "\r\n";
        } else {
            corpoMp += "--" + limite + "\r\nContent-Disposition: form-data; name=\"" + it.key() + "\"\r\n\r\n" + valor +
                       "\r\n";
        }
    }
    corpoMp += "--" + limite + "--\r\n";
    pedido.method = "POST";
    pedido.headers.push_back({"Content-Type", "multipart/form-data; boundary=" + limite});
    pedido.body = corpoMp;
    return enviar(std::move(pedido));
}

void tNicePlanetAPI::gravarLog(const std::string& chave, const std::string& identificador, double idRecurso,
                               const TResultado& entrada) {
    FDataBase.execute("call pkg_integracao_log.inserir_log($1, $2, $3, $4, $5, $6, $7, $8, $9)",
                      {idRecurso, identificador, chave, entrada.situacaoIntegracao, entrada.jsonEnvio,
                       entrada.jsonRetorno, entrada.mensagemRetorno, 0.0, 0.0});
}

TAutenticacao tNicePlanetAPI::autenticacao(const std::string& chave, const std::string& prefixo) {
    TAutenticacao a;
    try {
        buscarRecurso("autenticacao");
        npJson envio = npJson::object();
        envio["email"] = FUsuario;
        envio["senha"] = FSenha;
        envio["dominio"] = FDominio;
        a.jsonEnviado = envio.dump();
        const Resposta resp = requisicaoJson(FServicoHost, a.jsonEnviado, tMetodo::POST, {}, true);
        a.jsonRetorno = resp.texto;
        TResultado log;
        std::string token;
        std::string mensagem = resp.erro;
        if (resp.erro.empty()) {
            try {
                const npJson j = npObjeto(resp.texto);
                token = npTexto(j, "X-Token");
                if (token.empty()) mensagem = npTexto(j, "message");
            } catch (const NpFalha& e) {
                mensagem = e.what();
            }
        }
        if (!token.empty()) {
            a.status = "Autenticado";
            a.token = token;
            log.situacaoIntegracao = "Executada";
        } else {
            a.smessage = mensagem.empty() ? "Token não recebido." : mensagem;
            log.situacaoIntegracao = "Falha na Execução";
            log.mensagemRetorno = a.smessage;
        }
        log.jsonEnvio = npMascarar(a.jsonEnviado, "senha");
        log.jsonRetorno = npMascarar(a.jsonRetorno, "X-Token");
        gravarLog(prefixo + " " + chave, prefixo + " - " + chave, FServicoIdRecurso, log);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Autenticação SMGEO - ") + e.what());
    }
    return a;
}

tNicePlanetAPI::ResultadoCadastro tNicePlanetAPI::cadastrar(const OperacaoCadastro& op, const std::string& id,
                                                            const std::string& jsonEnvio, std::string& jsonRetorno) {
    ResultadoCadastro r;
    if (op.leitura == NpLeitura::D) r.id = id;
    TResultado log;
    log.jsonEnvio = jsonEnvio;
    bool recebeu = false;
    try {
        if (jsonEnvio.empty()) throw NpFalha("JSON de Envio está vazio.");
        const TAutenticacao aut = autenticacao(id, op.prefixo);
        if (aut.token.empty()) {
            log.jsonEnvio = npMascarar(aut.jsonEnviado, "senha");
            jsonRetorno = npMascarar(aut.jsonRetorno, "X-Token");
            recebeu = !jsonRetorno.empty();
            throw NpFalha(aut.smessage);
        }
        if (!id.empty()) {
            buscarRecurso(op.recurso);
            const Resposta resp = op.multipart ? requisicaoMultipart(FServicoHost, jsonEnvio, op.metodo, aut.token)
                                               : requisicaoJson(FServicoHost, jsonEnvio, op.metodo, aut.token);
            jsonRetorno = op.cortar && resp.erro.empty() ? ateUltimaChave(resp.texto) : resp.texto;
            recebeu = true;
            if (!resp.erro.empty()) throw NpFalha(resp.erro);
            const npJson j = npObjeto(jsonRetorno);
            const bool erro = npErro(j);
            switch (op.leitura) {
            case NpLeitura::A:
                if (j.contains("dados")) {
                    const npJson& d = j.at("dados");
                    if (!d.is_array() || d.empty()) throw NpFalha("Resposta da plataforma sem \"dados\".");
                    r.id = npTexto(d.at(0), "id");
                    r.status = npTexto(d.at(0), "status");
                } else {
                    if (erro) throw NpFalha(npTexto(j, "message"));
                    r.id = npInsertId(j);
                }
                break;
            case NpLeitura::B:
                if (erro) throw NpFalha(npTexto(j, "message"));
                r.id = npInsertId(j);
                break;
            case NpLeitura::C: {
                if (erro) throw NpFalha(npTexto(j, "message"));
                const npJson& origem = j.contains("dados") ? j.at("dados") : j;
                r.id = npInsertId(origem);
                r.url = npSemBarraInvertida(npTexto(origem, "url"));
                break;
            }
            case NpLeitura::D:
                if (erro) throw NpFalha(npTexto(j, "message"));
                break;
            }
        }
        log.situacaoIntegracao = "Executada";
        log.mensagemRetorno = "Operação realizada com sucesso!";
    } catch (const std::exception& e) {
        r.id.clear();
        r.url.clear();
        r.status = e.what();
        log.situacaoIntegracao = "Falha";
        log.mensagemRetorno = e.what();
        if (!recebeu) jsonRetorno = jsonErro(e.what());
    }
    log.jsonRetorno = jsonRetorno;
    if (FServicoIdRecurso != 0) {
        try {
            gravarLog(std::string(op.prefixo) + " " + id, op.identificador + id, FServicoIdRecurso, log);
        } catch (const std::exception& e) {
            r.id.clear();
            r.url.clear();
            r.status = e.what();
        }
    }
    return r;
}

// A property as the registration answered it, with what was sent and received.
template <class Resultado>
static TPropriedade propriedadeCadastrada(const Resultado& r, const std::string& envio, const std::string& retorno) {
    TPropriedade p;
    p.idPropriedade = r.id;
    p.status = r.status;
    p.jsonEnvio = envio;
    p.jsonRetorno = retorno;
    return p;
}

TPecuarista tNicePlanetAPI::inserirPecuarista(const std::string& i, const std::string& j, std::string& ret) {
    const auto r = cadastrar(kNpInserirPecuarista, i, j, ret);
    return {r.id, r.status};
}
TPropriedade tNicePlanetAPI::inserirPropriedade(const std::string& i, const std::string& j, std::string& ret) {
    const auto r = cadastrar(kNpInserirPropriedade, i, j, ret);
    return propriedadeCadastrada(r, j, ret);
}
TVinculo tNicePlanetAPI::inserirVinculo(const std::string& i, const std::string& j, std::string& ret) {
    const auto r = cadastrar(kNpInserirVinculo, i, j, ret);
    return {r.id, r.status};
}
nice_planet::TNFe tNicePlanetAPI::inserirNFe(const std::string& i, const std::string& j, std::string& ret) {
    const auto r = cadastrar(kNpInserirNFe, i, j, ret);
    return {r.id, r.status};
}
TGTA tNicePlanetAPI::inserirGTA(const std::string& i, const std::string& j, std::string& ret) {
    const auto r = cadastrar(kNpInserirGTA, i, j, ret);
    return {r.id, r.status};
}
TArquivo tNicePlanetAPI::inserirArquivoPecuarista(const std::string& i, const std::string& j, std::string& ret) {
    const auto r = cadastrar(kNpInserirArqPec, i, j, ret);
    return {r.id, r.url, r.status};
}
TArquivo tNicePlanetAPI::inserirArquivoPropriedade(const std::string& i, const std::string& j, std::string& ret) {
    const auto r = cadastrar(kNpInserirArqPro, i, j, ret);
    return {r.id, r.url, r.status};
}
TPecuarista tNicePlanetAPI::alterarPecuarista(const std::string& i, const std::string& j, std::string& ret) {
    const auto r = cadastrar(kNpAlterarPecuarista, i, j, ret);
    return {r.id, r.status};
}
TPropriedade tNicePlanetAPI::alterarPropriedade(const std::string& i, const std::string& j, std::string& ret) {
    const auto r = cadastrar(kNpAlterarPropriedade, i, j, ret);
    return propriedadeCadastrada(r, j, ret);
}
TVinculo tNicePlanetAPI::alterarVinculo(const std::string& i, const std::string& j, std::string& ret) {
    const auto r = cadastrar(kNpAlterarVinculo, i, j, ret);
    return {r.id, r.status};
}
nice_planet::TNFe tNicePlanetAPI::alterarNFe(const std::string& idNFE, const std::string& j, std::string& ret) {
    const auto r = cadastrar(kNpAlterarNFe, idNFE, j, ret);
    return {r.id, r.status};
}
TArquivo tNicePlanetAPI::alterarArquivoPecuarista(const std::string& i, const std::string& j, std::string& ret) {
    const auto r = cadastrar(kNpAlterarArqPec, i, j, ret);
    return {r.id, r.url, r.status};
}
TArquivo tNicePlanetAPI::alterarArquivoPropriedade(const std::string& i, const std::string& j, std::string& ret) {
    const auto r = cadastrar(kNpAlterarArqPro, i, j, ret);
    return {r.id, r.url, r.status};
}

// ---- listings ----

TPecuarista tNicePlanetAPI::listarPecuarista(const std::string& cpf, double id_ordem_compra_gado) {
    TPecuarista p;
    if (cpf.empty()) {
        p.status = "CPF não Informado";
        return p;
    }
    const std::string oc = npNumero(id_ordem_compra_gado);
    const TAutenticacao aut = autenticacao(oc, "OC");
    if (aut.token.empty()) {
        p.status = aut.smessage;
        return p;
    }
    buscarRecurso("pecuarista");
    npJson envio = npJson::object();
    envio["cpf"] = cpf;
    TResultado log;
    log.jsonEnvio = envio.dump();
    const Resposta resp = requisicaoJson(FServicoHost, log.jsonEnvio, tMetodo::POST, aut.token);
    log.jsonRetorno = resp.texto;
    if (npMaiusculas(resp.texto) == "FALSE") {
        log.situacaoIntegracao = "Falha na Execução";
        log.mensagemRetorno = "Pecuarista não localizado!";
    } else {
        const npJson j = npParse(resp.texto);
        if (j.is_array()) {
            if (!j.empty()) {
                p.idPecuarista = npTexto(j.at(0), "id");
                p.status = npTexto(j.at(0), "status");
            }
            log.situacaoIntegracao = "Executada";
        } else {
            p.status = "Listar Pecuarista - " + npTexto(j, "message") + " - CPF: " + cpf;
            log.situacaoIntegracao = "Falha na Execução";
            log.mensagemRetorno = p.status;
        }
    }
    gravarLog("OC " + oc, "Ordem Compra Gado - " + oc, FServicoIdRecurso, log);
    return p;
}

TPropriedade tNicePlanetAPI::listarPropriedade(const std::string& car, double id_ordem_compra_gado,
                                               const std::string& tokenMonitoramento) {
    TPropriedade p;
    const std::string oc = npNumero(id_ordem_compra_gado);
    std::string token = tokenMonitoramento;
    if (token.empty()) {
        const TAutenticacao aut = autenticacao(oc, "OC");
        if (aut.token.empty()) {
            p.status = aut.smessage;
            return p;
        }
        token = aut.token;
    }
    buscarRecurso("propriedade");
    npJson envio = npJson::object();
    envio["car"] = car;
    p.jsonEnvio = envio.dump();
    const Resposta resp = requisicaoJson(FServicoHost, p.jsonEnvio, tMetodo::POST, token);
    p.jsonRetorno = resp.texto;
    if (npMaiusculas(resp.texto) == "FALSE")
        throw NpFalha("Propriedade não encontrada para o car " + car + "! Por forvor verifique");
    if (!resp.erro.empty()) throw NpFalha(resp.erro);
    const npJson lista = npLista(resp.texto);
    if (!lista.empty()) {
        p.idPropriedade = npTexto(lista.at(0), "id");
        p.status = npTexto(lista.at(0), "status");
    }
    TResultado log;
    log.jsonEnvio = p.jsonEnvio;
    log.jsonRetorno = p.jsonRetorno;
    log.situacaoIntegracao = "Executada";
    gravarLog("OC " + oc, "Ordem Compra Gado - " + oc, FServicoIdRecurso, log);

    db::Query doc(FDataBase);
    doc.SQL().setText(
        "select coalesce(nullif(pc.cpf_cnpj, ''), e.cpf_cnpj) as documento\n"
        "  from orbek_pec.propriedade_rural pr\n"
        "  join orbek_ven.entidade e on e.id_entidade = pr.id_entidade\n"
        "  left join orbek_pec.pecuarista pc on pc.id_entidade = pr.id_entidade\n"
        "  join orbek_pec.ordem_compra_gado o on o.id_entidade_proprietario = pr.id_entidade\n"
        " where pr.numero_car = :car and o.id_ordem_compra_gado = :oc");
    doc.ParamByName("car").setAsString(car);
    doc.ParamByName("oc").setAsFloat(id_ordem_compra_gado);
    doc.Open();
    std::string documento;
    if (!doc.IsEmpty()) documento = npFormataDocumento(doc.FieldByName("documento").asString());
    p.pecuarista = listarPecuarista(documento, id_ordem_compra_gado);

    if (p.pecuarista.idPecuarista.empty() && !p.idPropriedade.empty()) {
        buscarRecurso("vinculos");
        if (!npSoDigitos(p.idPropriedade)) throw NpFalha("Identificador de propriedade inválido: " + p.idPropriedade);
        FServicoHost += "/" + p.idPropriedade;
        TResultado lv;
        lv.jsonEnvio = "/" + p.idPropriedade;
        const Resposta rv = requisicaoJson(FServicoHost, {}, tMetodo::GET, token);
        lv.jsonRetorno = rv.texto;
        if (!rv.erro.empty() || rv.texto.empty()) {
            lv.situacaoIntegracao = "Falha na Execução";
            lv.mensagemRetorno = rv.erro;
        } else {
            const npJson vinculos = npLista(rv.texto);
            for (const npJson& v : vinculos) {
                if (npQualquer(v, "propriedade") == p.idPropriedade) {
                    p.pecuarista.idPecuarista = npQualquer(v, "pecuarista");
                    break;
                }
            }
            lv.situacaoIntegracao = "Executada";
        }
        gravarLog("OC " + oc, "Ordem Compra Gado - " + oc, FServicoIdRecurso, lv);
    }
    return p;
}

TPecuarista tNicePlanetAPI::listarPecuaristaOffline(double id_ordem_compra_gado, double id_propriedade_rural) {
    TPecuarista p;
    db::Query q(FDataBase);
    q.SQL().setText(
        "select p.id_integracao from orbek_pec.ordem_compra_gado o\n"
        "  join orbek_pec.pecuarista p on p.id_entidade = o.id_entidade_proprietario\n"
        " where o.id_ordem_compra_gado = :oc and p.id_integracao is not null\n"
        "union all\n"
        "select p.id_integracao from orbek_pec.propriedade_rural pr\n"
        "  join orbek_pec.pecuarista p on p.id_entidade = pr.id_entidade\n"
        " where pr.id_propriedade_rural = :pr and p.id_integracao is not null");
    q.ParamByName("oc").setAsFloat(id_ordem_compra_gado);
    q.ParamByName("pr").setAsFloat(id_propriedade_rural);
    q.Open();
    if (q.IsEmpty()) {
        p.status = "Pecuarista não encontrado para este domínio!";
        return p;
    }
    p.idPecuarista = q.FieldByName("id_integracao").asString();
    return p;
}

TPropriedade tNicePlanetAPI::listarPropriedadeOffline(double id_ordem_compra_gado, double id_propriedade_rural) {
    TPropriedade p;
    db::Query q(FDataBase);
    // The property asked about is the one monitored: the order's own property stands in only when
    // none is given, so a request for a receiving property never goes out with the main one's id.
    q.SQL().setText(
        "select pr.codigo_fazenda_integracao as id_integracao, pr.id_integracao_vinculo\n"
        "  from orbek_pec.ordem_compra_gado o\n"
        "  join orbek_pec.propriedade_rural pr on pr.id_propriedade_rural = o.id_propriedade_rural\n"
        " where o.id_ordem_compra_gado = :oc and pr.codigo_fazenda_integracao is not null\n"
        "   and coalesce(:pr, 0) = 0\n"
        "union all\n"
        "select pr.codigo_fazenda_integracao, pr.id_integracao_vinculo from orbek_pec.propriedade_rural pr\n"
        " where pr.id_propriedade_rural = :pr and pr.codigo_fazenda_integracao is not null");
    q.ParamByName("oc").setAsFloat(id_ordem_compra_gado);
    q.ParamByName("pr").setAsFloat(id_propriedade_rural);
    q.Open();
    if (q.IsEmpty()) {
        p.status = "Propriedade Rural não encontrado para este domínio!";
        return p;
    }
    p.idPropriedade = q.FieldByName("id_integracao").asString();
    p.idVinculo = q.FieldByName("id_integracao_vinculo").asString();
    p.pecuarista = listarPecuaristaOffline(id_ordem_compra_gado, id_propriedade_rural);
    return p;
}

// ---- monitoring request ----

TMonitoramento tNicePlanetAPI::obterMonitoramento(const std::string& car, const std::string& unidade_origem,
                                                  double id_ordem_compra_gado, const std::string& idSolicitacao,
                                                  bool exibirMensagem, const std::string& prioridade,
                                                  const std::string& observacao, double id_propriedade_rural) {
    TMonitoramento m;
    const std::string oc = npNumero(id_ordem_compra_gado);
    const bool novo = idSolicitacao.empty();
    TResultado log;
    try {
        if (car.empty()) throw NpFalha("Monitoramento Propriedade Rural - CAR não Informado");
        if (!novo && !npSoDigitos(idSolicitacao))
            throw NpFalha("Número de solicitação inválido: " + idSolicitacao + ". Informe apenas dígitos.");
        const TAutenticacao aut = autenticacao(oc, "OC");
        if (aut.token.empty()) {
            log.jsonEnvio = npMascarar(aut.jsonEnviado, "senha");
            log.jsonRetorno = npMascarar(aut.jsonRetorno, "X-Token");
            throw NpFalha(aut.smessage);
        }
        if (novo) {
            TPropriedade prop;
            try {
                prop = listarPropriedadeOffline(id_ordem_compra_gado, id_propriedade_rural);
            } catch (...) {
                log.jsonEnvio = prop.jsonEnvio;
                log.jsonRetorno = prop.jsonRetorno;
                throw;
            }
            if (prop.idPropriedade.empty()) throw NpFalha(prop.status);
            if (prop.pecuarista.idPecuarista.empty())
                throw NpFalha("Vínculo não localizado para a propriedade CAR " + car);
            buscarRecurso("solicitacao");
            npJson envio = npJson::object();
            envio["pecuarista"] = prop.pecuarista.idPecuarista;
            envio["propriedade"] = prop.idPropriedade;
            envio["unidade_origem"] = unidade_origem;
            envio["prioridade"] = prioridade;
            envio["observacoes"] = observacao;
            log.jsonEnvio = envio.dump();
            const Resposta resp = requisicaoJson(FServicoHost, log.jsonEnvio, tMetodo::POST, aut.token);
            log.jsonRetorno = resp.texto;
            if (!resp.erro.empty()) throw NpFalha(resp.erro);
            const npJson j = npObjeto(resp.texto);
            if (npErro(j)) {
                m.smessage = npTexto(j, "message");
                throw NpFalha(m.smessage);
            }
            m.status_solicitacao = npTexto(j, "status_solicitacao");
            m.idSolicitacao = npInsertId(j);
            m.status_servico = npTexto(j, "status");
            try {
                npDataISO(npTexto(j, "data_solicitacao"), m.data_solicitacao);
            } catch (const NpFalha&) {
            }
            try {
                npDataISO(npTexto(j, "data_conclusao"), m.data_conclusao);
            } catch (const NpFalha&) {
            }
        } else {
            buscarRecurso("solicitacao_consulta");
            const Resposta resp = requisicaoJson(FServicoHost + "/" + idSolicitacao, {}, tMetodo::GET, aut.token);
            log.jsonEnvio = "idSolicitacao: " + idSolicitacao;
            log.jsonRetorno = resp.texto;
            if (!resp.erro.empty()) throw NpFalha(resp.erro);
            const npJson sol = npLista(resp.texto);
            if (!sol.empty()) {
                const npJson& s = sol.at(0);
                m.status_servico = npTexto(s, "status");
                m.status_solicitacao = npTexto(s, "status_solicitacao");
                m.parecer = npTexto(s, "parecer");
                try {
                    npDataISO(npTexto(s, "data_conclusao"), m.data_conclusao);
                } catch (const NpFalha&) {
                }
            }
            m.idSolicitacao = idSolicitacao;
            if (FServicoIdRecurso != 0) {
                TResultado lc;
                lc.jsonEnvio = log.jsonEnvio;
                lc.jsonRetorno = resp.texto;
                lc.situacaoIntegracao = "Executada";
                lc.mensagemRetorno = "Operação realizada com sucesso!";
                gravarLog(log.jsonEnvio, "Ordem Compra Gado - " + oc, FServicoIdRecurso, lc);
            }
            buscarRecurso("monitoramento");
            const Resposta rm = requisicaoJson(FServicoHost + "/" + idSolicitacao, {}, tMetodo::GET, aut.token);
            log.jsonRetorno = rm.texto;
            if (!rm.erro.empty()) throw NpFalha(rm.erro);
            const npJson mon = npLista(rm.texto);
            if (mon.empty()) {
                m.status_monitoramento = "0";
                throw NpFalha(m.status_solicitacao == "3" && !m.parecer.empty() ? m.parecer
                                                                               : "Monitoramento não localizado!");
            }
            const npJson& x = mon.at(0);
            m.status_monitoramento = npQualquer(x, "situacao");
            m.monitoramento = npQualquer(x, "id");
            m.bioma = npQualquer(x, "biomas");
            m.latitude = npQualquer(x, "latitude");
            m.longitude = npQualquer(x, "longitude");
            m.coordenadas_alteradas = npQualquer(x, "coordenadas_alteradas");
            m.tipo_monitoramento = npQualquer(x, "tipo_monitoramento");
            m.data_monitoramento = npDataVariante(x, "data_monitoramento");
            m.analista = npQualquer(x, "analista");
            m.anotacoes = npQualquer(x, "anotacoes");
            m.status = npQualquer(x, "status");
            m.latitudeDecimal = npQualquer(x, "latitudeDecimal");
            m.longitudeDecimal = npQualquer(x, "longitudeDecimal");
            m.id_smba = npQualquer(x, "id_smba");
            m.nao_teve_comercializacao = npQualquer(x, "nao_teve_comercializacao");
            m.data_cadastro_partida = npDataVariante(x, "data_cadastro_partida");
            m.user_alteracao_partida = npQualquer(x, "user_alteracao_partida");
            m.blockChainHash = npQualquer(x, "blockChainHash");
            m.analise_cartografica_complemento = npQualquer(x, "analise_cartografica_complemento");
            m.analise_cartografica_parecer = npQualquer(x, "analise_cartografica_parecer");
            m.pdf = npSemBarraInvertida(npQualquer(x, "PDF"));
            m.parecer = npQualquer(x, "parecer");
            m.status_monitoramento_descricao = npDescricaoMonitoramento(m.status_monitoramento);
        }
        if (m.status_solicitacao.empty()) m.status_solicitacao = "0";
        m.status_solicitacao_descricao = npDescricaoSolicitacao(m.status_solicitacao);
        log.situacaoIntegracao = "Executada";
        log.mensagemRetorno = "Operação realizada com sucesso!";
        if (exibirMensagem) ui::information(QString::fromUtf8("Operação realizada com sucesso!"));
    } catch (const std::exception& e) {
        m.status_servico = e.what();
        m.smessage = e.what();
        m.status_monitoramento = "0";
        if (novo) {
            m.status_solicitacao = "3";
            m.idSolicitacao.clear();
        }
        log.situacaoIntegracao = "Falha";
        log.mensagemRetorno = e.what();
        if (exibirMensagem) ui::warning(QString::fromStdString(e.what()));
    }
    if (FServicoIdRecurso != 0) {
        // The key of a new request carries the number just created.
        const std::string chave = m.idSolicitacao.empty() ? "OC " + oc : "idSolicitacao: " + m.idSolicitacao;
        try {
            gravarLog(chave, "Ordem Compra Gado - " + oc, FServicoIdRecurso, log);
        } catch (const std::exception&) {
            // The answer stands; a log that cannot be written does not undo the platform's request.
        }
    }
    return m;
}

} // namespace orbek
