#include "edoc/manager/cliente_manager.h"

#include "frame/rotinas.h"
#include "platform/db/db.h"
#include "platform/db/transacao.h"

#include <algorithm>
#include <cctype>

namespace orbek {

// ---- The manager's error texts ----

bool FindString(std::string_view Sub, std::string_view Texto) { return Texto.find(Sub) != std::string_view::npos; }

std::string GetValueTag(std::string_view Tag, std::string_view XML) {
    const std::string abre = "<" + std::string(Tag) + ">";
    const std::string fecha = "</" + std::string(Tag) + ">";
    const std::size_t i = XML.find(abre);
    const std::size_t f = XML.find(fecha);
    if (i == std::string_view::npos || f == std::string_view::npos) return {};
    const std::size_t inicio = i + abre.size();
    if (f < inicio) return {};
    return std::string(XML.substr(inicio, f - inicio));
}

namespace {

// Removes every occurrence of Palavra, ignoring the case of ASCII letters.
std::string removeSemCaixa(std::string texto, std::string_view palavra) {
    auto igual = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    for (;;) {
        auto it = std::search(texto.begin(), texto.end(), palavra.begin(), palavra.end(), igual);
        if (it == texto.end()) return texto;
        texto.erase(it, it + static_cast<std::ptrdiff_t>(palavra.size()));
    }
}

// ASCII letters in capitals (the manager's words and the tax authority's texts are compared so).
std::string maiusculas(std::string_view t) {
    std::string s(t);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool contem(std::string_view texto, std::string_view parte) { return texto.find(parte) != std::string_view::npos; }

// The text before the next delimiter, removed from Resto with the delimiter; the whole rest when
// no delimiter follows.
std::string pegaCampo(std::string& resto, std::string_view d) {
    const std::size_t p = d.empty() ? std::string::npos : resto.find(d);
    std::string campo;
    if (p == std::string::npos) {
        campo = std::move(resto);
        resto.clear();
    } else {
        campo = resto.substr(0, p);
        resto.erase(0, p + d.size());
    }
    return campo;
}

} // namespace

bool RespostaComErro(std::string_view Resposta) {
    return FindString("EXCEPTION", Resposta) || FindString("EspdManNFeException", Resposta);
}

std::string LimpaMensagemErro(std::string_view Resposta) {
    std::string t(Resposta);
    for (std::string_view palavra : {"EspdManNFeException", "EXCEPTION", "|", ";"}) t = removeSemCaixa(t, palavra);
    return t;
}

// ---- Answers ----

bool validaExceptionSemRetornarExcecao(std::string_view Retorno) { return FindString("EXCEPTION", maiusculas(Retorno)); }

std::string mensagemException(std::string_view Retorno, std::string_view Delimitador) {
    const std::size_t p1 = Delimitador.empty() ? std::string_view::npos : Retorno.find(Delimitador);
    const std::size_t p2 =
        p1 == std::string_view::npos ? std::string_view::npos : Retorno.find(Delimitador, p1 + Delimitador.size());
    if (p2 == std::string_view::npos) return AparaTexto(LimpaMensagemErro(Retorno));
    const std::string_view nome = Retorno.substr(p1 + Delimitador.size(), p2 - p1 - Delimitador.size());
    return std::string(nome) + " " + std::string(Retorno.substr(p2 + Delimitador.size()));
}

void validaException(std::string_view Retorno, std::string_view Delimitador) {
    if (validaExceptionSemRetornarExcecao(Retorno)) throw ErroManager(mensagemException(Retorno, Delimitador));
}

std::string descricaoSituacao(const std::string& Situacao) {
    db::Query q;
    q.SQL().Add("select substr(orbek_nfe.descricao_situacao(:SITUACAO::varchar, 'NF'), 1, 100) as descricao");
    q.ParamByName("SITUACAO").setAsString(Situacao);
    q.Open();
    return q.Eof() ? std::string() : q.FieldByName("DESCRICAO").asString();
}

std::string mapeiaSituacao(std::string_view Situacao, std::string_view DescricaoRetorno, bool EPEC, PaginaManager Pagina) {
    const std::string palavra = maiusculas(Situacao);
    const std::string texto = maiusculas(DescricaoRetorno);
    const bool autorizado = contem(texto, "AUTORIZADO");
    std::string s(Situacao);
    if (palavra == "ENCERRADA") s = "E";
    else if (palavra == "AUTORIZADA") s = "A";
    else if (palavra == "CANCELADA") s = "C";
    else if (palavra == "DENEGADA") s = "G";
    else if ((palavra == "REJEITADA" || palavra == "INUTILIZADA") && !autorizado && !EPEC) s = "D";
    else if (palavra == "REJEITADA") s = "P";
    else if (palavra == "RECEBIDA" && (autorizado || EPEC)) s = "P";
    for (std::string_view t : {"INDEVIDO", "EXISTE CT-E JA AUTORIZADO", "LOTE EM PROCESSAMENTO", "DUPLICIDADE"})
        if (contem(texto, t)) s = "P";
    if (Pagina == PaginaManager::MDFe && contem(texto, "POSTERIOR A DATA/HORA")) s = "P";
    return s;
}

std::string linhaRetornoManager(std::string_view Resposta, std::string_view Delimitador) {
    std::string linha(Resposta);
    while (!linha.empty() && (linha.back() == '\n' || linha.back() == '\r')) linha.pop_back();
    if (AparaTexto(linha).empty()) throw ErroManager("O Manager eDoc não devolveu resposta.");
    if (validaExceptionSemRetornarExcecao(linha)) throw ErroManager(mensagemException(linha, Delimitador));
    return linha;
}

void falhaRetornoManager(const std::exception& Erro, TRetornoManager Parcial) {
    Parcial.situacao.clear();
    Parcial.descricaoSituacao.clear();
    throw ErroRetornoManager(
        std::string("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \n") + Erro.what(), std::move(Parcial));
}

TRetornoManager lerRetornoManager(std::string_view Resposta, double Id, const LeituraRetorno& Leitura) {
    TRetornoManager r;
    r.id_documento = Id;
    try {
        std::string linha = linhaRetornoManager(Resposta, Leitura.delimitador);
        const std::string_view d = Leitura.delimitador;
        const bool marcaEPEC = contem(linha, " EPEC ");
        r.protocolo = pegaCampo(linha, d);
        r.chaveAcesso = pegaCampo(linha, d);
        if (!r.chaveAcesso.empty()) r.digitoChaveAcesso = r.chaveAcesso.substr(r.chaveAcesso.size() - 1);
        if (r.chaveAcesso.size() >= 35) r.formaEmissao = r.chaveAcesso.substr(34, 1);
        if (r.chaveAcesso.size() >= 21) r.modeloDocumento = r.chaveAcesso.substr(20, 2);
        r.EPEC = r.modeloDocumento == "55" && (marcaEPEC || r.formaEmissao == "4");
        for (std::string* campo : {&r.codigoRetorno, &r.descricaoRetorno, &r.situacao, &r.eMailEnviado,
                                   &r.destinatariosEmail, &r.dataCancelamento, &r.dataAutorizacao,
                                   &r.numero_documento, &r.serie_documento, &r.protocoloCancelamento})
            *campo = pegaCampo(linha, d);
        if (Leitura.pagina == PaginaManager::MDFe) {
            r.dataEncerramento = pegaCampo(linha, d);
            r.protocoloEncerramento = pegaCampo(linha, d);
        } else if (!AparaTexto(linha).empty()) {
            std::string xml = linha.size() > 9 ? linha.substr(9) : std::string();
            const std::string fim = Leitura.pagina == PaginaManager::CTe ? "</cteProc>" : "</nfeProc>";
            if (const std::size_t p = xml.find(fim); p != std::string::npos) xml.erase(p + fim.size());
            r.xmlDestinatario = std::move(xml);
        }
        std::string situacao = mapeiaSituacao(r.situacao, r.descricaoRetorno, r.EPEC, Leitura.pagina);
        std::string descricao;
        if (!situacao.empty()) {
            if (Leitura.pagina == PaginaManager::NFSe) descricao = situacao;
            else if (Leitura.descricao) descricao = Leitura.descricao(situacao);
        }
        r.situacao = std::move(situacao);
        r.descricaoSituacao = std::move(descricao);
        return r;
    } catch (const std::exception& e) {
        falhaRetornoManager(e, r);
    }
}

TRetornoManager tratarRetornoEnvio(double Id, const std::string& ChaveAcesso, bool ConsultarNovamente,
                                   const std::string& FormaEmissao, std::string_view Retorno,
                                   const LeituraRetorno& Leitura, const ConsultaDocumento& Consulta) {
    static constexpr const char* prefixo = "Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \n";
    const std::string resposta = maiusculas(Retorno);
    bool registrada = false;
    if (FormaEmissao == "FS-DA") registrada = contem(resposta, "REGISTRADA") && contem(resposta, "999");
    else if (FormaEmissao == "CONTINGENCIA") registrada = contem(resposta, "REGISTRADA");
    else if (FormaEmissao == "DPEC")
        registrada = contem(resposta, "DPEC") && contem(resposta, "124") && contem(resposta, "RECEBIDO");
    else if (FormaEmissao == "EPEC")
        registrada = contem(resposta, "EPEC") && contem(resposta, "124") &&
                     (contem(resposta, "RECEBIDO") || contem(resposta, "ENVIAD"));
    TRetornoManager lido;
    try {
        if (ConsultarNovamente) {
            if (!Consulta) throw ErroManager("Consulta do documento não disponível.");
            lido = Consulta(ChaveAcesso);
        } else {
            lido = lerRetornoManager(Retorno, Id, Leitura);
        }
    } catch (const ErroRetornoManager& e) {
        throw ErroRetornoManager(prefixo + std::string(e.what()), e.Parcial());
    } catch (const std::exception& e) {
        TRetornoManager parcial;
        parcial.id_documento = Id;
        throw ErroRetornoManager(prefixo + std::string(e.what()), parcial);
    }
    TRetornoManager r;
    r.id_documento = Id;
    r.protocolo = lido.protocolo;
    r.chaveAcesso = lido.chaveAcesso;
    r.digitoChaveAcesso = lido.digitoChaveAcesso;
    r.codigoRetorno = lido.codigoRetorno;
    r.descricaoRetorno = lido.descricaoRetorno;
    r.situacao = lido.situacao;
    r.descricaoSituacao = lido.descricaoSituacao;
    r.eMailEnviado = lido.eMailEnviado;
    r.destinatariosEmail = lido.destinatariosEmail;
    r.descricaoFormaEmissao = lido.descricaoFormaEmissao;
    r.dataCancelamento = lido.dataCancelamento;
    r.dataAutorizacao = lido.dataAutorizacao;
    r.numero_documento = lido.numero_documento;
    r.serie_documento = lido.serie_documento;
    r.xmlDestinatario = lido.xmlDestinatario;
    r.EPEC = lido.EPEC;
    if (r.EPEC && r.codigoRetorno == "468")
        r.descricaoRetorno += "\nPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e Realize a "
                              "Trasmissão da NFe Novamente.";
    if (registrada) {
        const bool mdfe = FormaEmissao == "CONTINGENCIA";
        r.codigoRetorno = (FormaEmissao == "FS-DA" || mdfe) ? "999" : "124";
        r.situacao = "P";
        r.descricaoSituacao = "Processamento";
        r.descricaoRetorno = mdfe ? std::string("MDFe emitido em Contingência")
                                  : "NFe emitida em Contingência " + FormaEmissao;
        r.descricaoFormaEmissao = FormaEmissao;
    }
    return r;
}

namespace {

// "|" and ";" as blanks, trimmed.
std::string limpaStatus(std::string t) {
    std::replace(t.begin(), t.end(), '|', ' ');
    std::replace(t.begin(), t.end(), ';', ' ');
    return AparaTexto(t);
}

// Removes from T everything up to and including Marca and Extra characters more; false (T left
// empty) when the mark is missing.
bool avancaApos(std::string& t, std::string_view marca, std::size_t extra = 0) {
    const std::size_t p = t.find(marca);
    if (p == std::string::npos) {
        t.clear();
        return false;
    }
    t.erase(0, std::min(t.size(), p + marca.size() + extra));
    return true;
}

// The text before Fim (the whole text when Fim is missing), cleaned.
std::string ate(const std::string& t, std::string_view fim) { return limpaStatus(t.substr(0, t.find(fim))); }

} // namespace

StatusManager lerStatusManager(std::string_view Retorno) {
    StatusManager s;
    std::string t(Retorno);
    std::replace(t.begin(), t.end(), '\r', ' ');
    std::replace(t.begin(), t.end(), '\n', ' ');
    t = AparaTexto(t);
    if (!avancaApos(t, "AMBIENTE=")) return s;
    s.ambiente = ate(t, "MODOATUAL");
    if (!avancaApos(t, "MODOATUAL=")) return s;
    s.modo = ate(t, "SCAN=");
    if (s.modo == "Normal") s.itemModo = 0;
    else if (s.modo == "FSDA" || s.modo == "FS") s.itemModo = 1;
    else if (s.modo == "SVCAN" || s.modo == "SVCRS") s.itemModo = 2;
    else if (s.modo == "EPEC") s.itemModo = 3;
    if (!avancaApos(t, "SCAN=", 4)) return s;
    s.scan = ate(t, "NORMAL=");
    if (!avancaApos(t, "NORMAL=", 4)) return s;
    s.sefaz = ate(t, t.find("[Estatística]") != std::string::npos ? "[Estatística]" : "[Estat");
    return s;
}

std::string montaFormulario(const CamposFormulario& Campos) {
    std::string corpo;
    for (const auto& [nome, valor] : Campos) {
        if (!corpo.empty()) corpo += '&';
        corpo += nome + "=" + CodificaURL(valor);
    }
    return corpo;
}

namespace caminho_nfe {

std::string consultaChave(std::string_view ChaveAcesso) {
    return "/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,"
           "dtCancelamento,dtAutorizacao,numero,serie,nprotcanc&Filtro=chave=" +
           SomenteNumeros(ChaveAcesso);
}

std::string consultaXmlCancelamento(std::string_view ChaveAcesso) {
    return "/ManagerAPIWeb/nfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave=" +
           SomenteNumeros(ChaveAcesso);
}

std::string xml(std::string_view ChaveAcesso) { return "/ManagerAPIWeb/nfe/xml?ChaveNota=" + SomenteNumeros(ChaveAcesso); }

std::string modo(std::string_view Modo) { return "/ManagerAPIWeb/nfe/modo?Modo=" + CodificaURL(Modo); }

} // namespace caminho_nfe

// ---- The client ----

namespace {

net::Settings configuracaoManager() {
    net::Settings s = net::defaultSettings();
    s.totalTimeoutMs = std::min(s.totalTimeoutMs, kTempoLimiteManagerMs);
    s.connectTimeoutMs = std::min(s.connectTimeoutMs, kTempoLimiteManagerMs);
    return s;
}

// Characters that would end or split a value of the cookie.
bool forjaCookie(const std::string& valor) { return valor.find_first_of(";&=\r\n") != std::string::npos; }

bool vazio(const std::string& t) { return AparaTexto(t).empty(); }

} // namespace

ClienteManager::ClienteManager(LogManager Log) : ClienteManager(configuracaoManager(), std::move(Log)) {}

ClienteManager::ClienteManager(net::Settings Configuracao, LogManager Log)
    : configuracao_(std::move(Configuracao)), log_(std::move(Log)) {}

void ClienteManager::exibirLog(const std::string& Texto, CorLog Cor) const {
    if (log_) log_(semSegredos(Texto), Cor);
}

std::string ClienteManager::semSegredos(std::string Texto) const {
    auto mascara = [&Texto](const std::string& segredo) {
        if (segredo.empty()) return;
        for (std::size_t p = Texto.find(segredo); p != std::string::npos; p = Texto.find(segredo, p + 4))
            Texto.replace(p, segredo.size(), "****");
    };
    mascara(cookie_);
    if (parametros_) {
        mascara(parametros_->senha);
        mascara(CodificaURL(parametros_->senha));
    }
    return Texto;
}

void ClienteManager::configurarManager(double CodigoEmpresa, const std::optional<std::string>& Cnpj) {
    std::optional<ParametrosEDoc> p;
    try {
        // Under a savepoint inside the caller's transaction: a refused reading spoils nothing.
        db::Database* banco = db::findDatabase(db::kDataBaseAlias);
        if (!banco) throw ErroManager("Sem conexão com o banco de dados.");
        db::EmTransacao(*banco, "orbek_parametros_edoc", [&] { p = LeParametrosEDoc(CodigoEmpresa); });
    } catch (const std::exception& e) {
        configurado_ = false;
        serverURL_.clear();
        cookie_.clear();
        parametros_.reset();
        erroConfiguracao_ = std::string(kMsgErroConfiguracaoManager) + "\n" + e.what();
        throw ErroManager(erroConfiguracao_);
    }
    configurarManager(p, Cnpj);
}

void ClienteManager::configurarManager(const std::optional<ParametrosEDoc>& Parametros,
                                       const std::optional<std::string>& Cnpj) {
    configurado_ = false;
    serverURL_.clear();
    cookie_.clear();
    delimitador_.clear();
    parametros_ = Parametros;
    try {
        const ParametrosEDoc vazios;
        const ParametrosEDoc& p = Parametros ? *Parametros : vazios;
        if (!Parametros || vazio(p.host)) throw ErroManager("Atenção! Host não configurado!");
        if (vazio(p.porta)) throw ErroManager("Atenção! Porta não configurada!");
        if (vazio(p.grupo)) throw ErroManager("Atenção! Grupo não configurado!");
        if (vazio(p.usuario)) throw ErroManager("Atenção! Usuario não configurado!");
        if (p.senha.empty()) throw ErroManager("Atenção! Senha não configurada!");
        if (!p.delimitador || p.delimitador->empty()) throw ErroManager("Atenção! Delimitador não configurado!");
        const std::string cnpj = Cnpj ? *Cnpj : p.cnpj;
        const std::pair<const char*, const std::string*> login[] = {
            {"O CNPJ", &cnpj}, {"O grupo", &p.grupo}, {"O usuário", &p.usuario}, {"A senha", &p.senha}};
        for (const auto& [nome, valor] : login)
            if (forjaCookie(*valor))
                throw ErroManager(std::string("Atenção! ") + nome +
                                  " do Manager eDoc contém caractere não permitido (\";\", \"&\", \"=\" ou quebra "
                                  "de linha)!");
        serverURL_ = EnderecoBaseEDoc(p);
        cookie_ = "ManagerAPIWeb=cnpj=" + cnpj + "&grupo=" + p.grupo + "&usuario=" + p.usuario + "&senha=" + p.senha + ";";
        delimitador_ = *p.delimitador;
        configurado_ = true;
        erroConfiguracao_.clear();
    } catch (const std::exception& e) {
        serverURL_.clear();
        cookie_.clear();
        erroConfiguracao_ = std::string(kMsgErroConfiguracaoManager) + "\n" + e.what();
        throw ErroManager(erroConfiguracao_);
    }
}

LeituraRetorno ClienteManager::leitura(PaginaManager Pagina) const {
    return LeituraRetorno{delimitador_, Pagina, descricaoSituacao};
}

std::string ClienteManager::get(const std::string& Caminho) const {
    net::Request r;
    r.method = "GET";
    return envia(std::move(r), Caminho);
}

std::string ClienteManager::get(const std::string& Caminho, const CamposFormulario& Consulta) const {
    return get(Consulta.empty() ? Caminho : Caminho + "?" + montaFormulario(Consulta));
}

std::string ClienteManager::post(const std::string& Caminho, const CamposFormulario& Campos) const {
    net::Request r;
    r.method = "POST";
    r.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    r.body = montaFormulario(Campos);
    return envia(std::move(r), Caminho);
}

std::string ClienteManager::envia(net::Request r, const std::string& Caminho) const {
    if (!configurado_)
        throw ErroManager(erroConfiguracao_.empty() ? std::string("Atenção! O Manager eDoc não foi configurado!")
                                                    : erroConfiguracao_);
    // Only paths of the manager's API, and nothing that could leave the configured address.
    if (!Caminho.starts_with("/ManagerAPIWeb/") ||
        std::any_of(Caminho.begin(), Caminho.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
        throw ErroManager("Caminho inválido para o Manager eDoc.");
    const std::string caminhoLog = Caminho.substr(0, Caminho.find('?'));
    r.url = serverURL_ + Caminho;
    r.headers.emplace_back("Accept", "*/*");
    r.headers.emplace_back("Content-Language", "pt-br");
    r.headers.emplace_back("Cookie", cookie_);
    r.headersCarryCredentials = true;
    exibirLog("Enviando requisição ao Manager eDoc (" + net::urlForMessages(serverURL_) + "): " + r.method + " " +
                  caminhoLog,
              CorLog::Azul);
    net::Response resposta;
    try {
        resposta = net::HttpClient(configuracao_).send(r);
    } catch (const std::exception& e) {
        const std::string texto = "Falha na comunicação com o Manager eDoc: " + semSegredos(e.what());
        exibirLog(texto, CorLog::Vermelho);
        throw ErroManager(texto);
    }
    if (!resposta.ok()) {
        std::string texto = "O Manager eDoc respondeu com o erro HTTP " + std::to_string(resposta.status) + ".";
        if (validaExceptionSemRetornarExcecao(resposta.body))
            texto += " " + semSegredos(mensagemException(resposta.body, delimitador_));
        exibirLog(texto, CorLog::Vermelho);
        throw ErroManager(texto);
    }
    exibirLog("Resposta do Manager eDoc recebida.", CorLog::Preto);
    return resposta.body;
}

std::string ClienteManager::baixar(const std::string& Endereco) const {
    const std::string endereco = AparaTexto(Endereco);
    std::string esquema = endereco.substr(0, endereco.find("://"));
    for (char& c : esquema) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (endereco.find("://") == std::string::npos || (esquema != "http" && esquema != "https") ||
        std::any_of(endereco.begin(), endereco.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; })) {
        const std::string texto = "O endereço do arquivo devolvido pelo Manager eDoc não é um endereço http(s): \"" +
                                  semSegredos(endereco.substr(0, 120)) + "\".";
        exibirLog(texto, CorLog::Vermelho);
        throw ErroManager(texto);
    }
    net::Request r;
    r.url = endereco;
    r.headers.emplace_back("Accept", "*/*");
    exibirLog("Baixando arquivo do Manager eDoc (" + net::urlForMessages(endereco) + ")", CorLog::Azul);
    net::Response resposta;
    try {
        resposta = net::HttpClient(configuracao_).send(r);
    } catch (const std::exception& e) {
        const std::string texto = "Falha ao baixar o arquivo do Manager eDoc: " + semSegredos(e.what());
        exibirLog(texto, CorLog::Vermelho);
        throw ErroManager(texto);
    }
    if (!resposta.ok()) {
        const std::string texto = "O Manager eDoc respondeu com o erro HTTP " + std::to_string(resposta.status) + " ao baixar o arquivo.";
        exibirLog(texto, CorLog::Vermelho);
        throw ErroManager(texto);
    }
    return resposta.body;
}

void ClienteManager::validaException(std::string_view Retorno) const {
    if (validaExceptionSemRetornarExcecao(Retorno))
        throw ErroManager(semSegredos(mensagemException(Retorno, delimitador_)));
}

TRetornoManager ClienteManager::lerRetornoManager(std::string_view Resposta, double Id, PaginaManager Pagina) const {
    return orbek::lerRetornoManager(Resposta, Id, leitura(Pagina));
}

std::string ClienteManager::validarStatus(std::string_view Retorno) const {
    const StatusManager s = lerStatusManager(Retorno);
    exibirLog("Ambiente: " + s.ambiente + "  Modo: " + s.modo + "  SCAN: " + s.scan + "  SEFAZ: " + s.sefaz);
    return s.modo;
}

void ClienteManager::validarModo(std::string_view Retorno) const {
    const std::size_t p = delimitador_.empty() ? std::string_view::npos : Retorno.find(delimitador_);
    const std::string_view texto = p == std::string_view::npos ? Retorno : Retorno.substr(p + delimitador_.size());
    exibirLog(AparaTexto(texto), CorLog::Preto);
}

} // namespace orbek
