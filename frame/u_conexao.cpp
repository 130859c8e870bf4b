/*
 * Sends documents as JSON to an HTTP service configured in the database and records the outcome in
 * the integration log. RequestJson drives the exchange: it reads the API row, sends the request,
 * checks the reply and logs it, then returns text or raises EConexao. The member
 * GravaLogIntegracao finds the resource a service belongs to and passes a filled record to the
 * free function of the same name, which writes the rows in one transaction. The log goes through
 * the connection opened by the constructor, so that connection must stay open as long as the
 * object is used.
 */
#include "frame/u_conexao.h"

#include <charconv>

#include "frame/rotinas.h"
#include "frame/u_orbek.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/value.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <utility>

namespace orbek {

namespace {

constexpr const char* kSequenciaLog = "orbek_mat.sq_integracao_log";

// Gives an empty text for an empty input. The cast to unsigned char is needed because toupper is
// undefined for negative char values, such as the bytes of accented letters.
std::string upperFirst(const std::string& s) {
    return s.empty() ? std::string() : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(s[0]))));
}

// The join of resources and APIs by which the console's look-ups find a configured resource.
constexpr const char* kRecursoDaApi =
    "select r.nome_recurso, r.stored_procedure\n"
    "  from orbek_mat.integracao_recurso r\n"
    "  join orbek_mat.integracao_api a on a.id_integracao_api = r.id_integracao_api\n"
    " where strpos(upper(a.nome), upper(:nome_api)) > 0\n"
    "   and coalesce(a.url, '') <> ''\n";

// Failure of the exchange itself (reply out of format, status not OK): raised, then logged.
struct FalhaTroca : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

// Opens a second connection from the session's parameters. Both the server and the user name must
// be present, and this is checked before connecting, so a missing one raises DatabaseError with no
// connection attempted.
TConexao::TConexao() : Conexao(std::make_unique<db::Database>()), httpSettings_(net::defaultSettings()) {
    const db::Lines& parametros = db::databaseByAlias(db::kDataBaseAlias).Params();
    if (parametros.Values("SERVER NAME").empty() || parametros.Values("USER NAME").empty())
        throw db::DatabaseError(
            "Parâmetros de conexão da integração não informados (SERVER NAME e USER NAME da sessão).");
    // The login role holds the grants of the installation's role: no role switch is needed.
    Conexao->connect(ConexaoSeparada(parametros, "orbek-integracao"));
}

// Defined here, where db::Database is a complete type, which a unique_ptr needs in order to delete
// it.
TConexao::~TConexao() = default;

void TConexao::setHttpSettings(const net::Settings& settings) { httpSettings_ = settings; }

// True when a resource of that name, case ignored, belongs to an API that has a URL and whose name
// contains ANomeApi. The API name is a partial match, so "GADO" also finds "API GADO".
bool TConexao::RecursoHabilitado(const std::string& ANomeApi, const std::string& ANomeRecurso) {
    db::Query q;
    // The shared text ends inside its where clause, after a line break, so further conditions are
    // appended starting with "and".
    q.SQL().setText(std::string(kRecursoDaApi) + "   and upper(r.nome_recurso) = upper(:nome_recurso)");
    q.ParamByName("nome_api").setAsString(ANomeApi);
    q.ParamByName("nome_recurso").setAsString(ANomeRecurso);
    q.Open();
    return !q.IsEmpty();
}

// Goes from resource name to stored_procedure. When several rows match, the lowest id wins; when
// none does, the name passed in is returned, so the caller can't tell a missing configuration from
// a service of the same name.
std::string TConexao::RetornaNomeServico(const std::string& ANomeApi, const std::string& ANomeRecurso) {
    db::Query q;
    q.SQL().setText(std::string(kRecursoDaApi) + "   and upper(r.nome_recurso) = upper(:nome_recurso)\n"
                                                 " order by r.id_integracao_recurso");
    q.ParamByName("nome_api").setAsString(ANomeApi);
    q.ParamByName("nome_recurso").setAsString(ANomeRecurso);
    q.Open();
    return q.IsEmpty() ? ANomeRecurso : q.FieldByName("stored_procedure").asString();
}

// The reverse of RetornaNomeServico, run on this object's own connection. With no match it returns
// the service name itself.
std::string TConexao::RetornaNomeRecurso(const std::string& ANomeApi, const std::string& AServico) {
    db::Query q(*Conexao);
    q.SQL().setText(std::string(kRecursoDaApi) + "   and upper(r.stored_procedure) = upper(:servico)\n"
                                                 " order by r.id_integracao_recurso");
    q.ParamByName("nome_api").setAsString(ANomeApi);
    q.ParamByName("servico").setAsString(AServico);
    q.Open();
    return q.IsEmpty() ? AServico : q.FieldByName("nome_recurso").asString();
}

// Only the first letter counts, in either case: "insert" and "I" both give 0. The codes choose the
// HTTP method in RequestJson and index the words in IdentificadorLog, so the three must change
// together. Empty or unknown text gives 4.
int TConexao::TipoOperacao(const std::string& AOperacao) {
    const std::string letra = upperFirst(AOperacao);
    if (letra == "I") return 0;
    if (letra == "U") return 1;
    if (letra == "G") return 2;
    if (letra == "D") return 3;
    return 4;
}

// Codes 1, 2 and 4 all end as "update", so an unknown operation is written as an update.
std::string TConexao::RetornaOperacao(const std::string& AOperacao) {
    switch (TipoOperacao(AOperacao)) {
    case 0: return "insert";
    case 3: return "delete";
    default: return "update";
    }
}

// Reads the whole text, less outer blanks and tabs, as a number with a decimal point. " 42 " gives
// 42, but "12,5" gives 0 because reading stops at the comma before the end. Zero therefore stands
// both for a real zero and for text that can't be read.
double TConexao::ChaveNumerica(const std::string& ATexto) {
    const auto inicio = ATexto.find_first_not_of(" \t");
    if (inicio == std::string::npos) return 0;
    const auto fim = ATexto.find_last_not_of(" \t");
    double valor = 0;
    const char* primeiro = ATexto.data() + inicio;
    const char* ultimo = ATexto.data() + fim + 1;
    const auto r = std::from_chars(primeiro, ultimo, valor);
    return (r.ec == std::errc() && r.ptr == ultimo) ? valor : 0;
}

// Builds the head of a document and raises EConexao unless the complete key is a number. For
// "12a", stoll reads 2 of the 3 characters, so the count differs from the length and the key is
// refused. An empty key makes stoll throw, which leaves the count at 0.
net::Json TConexao::RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                    const std::string& Aid_integracao) {
    net::Json head = net::Json::object();
    head["documento"] = ADocumento;
    head["operacao"] = AOperacao;
    // The document's key goes as a number: its digits, unquoted.
    const std::string chave = AparaTexto(Aid_integracao);
    std::size_t used = 0;
    try {
        // Keys without a point or exponent stay integers, since a double can't hold every whole
        // number above 2^53 exactly.
        if (chave.find_first_of(".eE") == std::string::npos) {
            const long long inteiro = std::stoll(chave, &used);
            if (used == chave.size()) head["id_integracao"] = inteiro;
        } else {
            const std::optional<double> real = db::readNumber(chave);
            if (real) head["id_integracao"] = *real;
            used = real ? chave.size() : 0;
        }
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != chave.size())
        throw EConexao("Chave de integração inválida: \"" + Aid_integracao + "\" não é um número.");
    return head;
}

// Has the status and message fields that RequestJson also expects of a reply. Invalid UTF-8 in the
// text is replaced when dumping; the default handling would throw while an error is being
// reported.
std::string TConexao::RetornaErroJson(const std::string& ATexto) {
    net::Json erro = net::Json::object();
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = ATexto;
    return erro.dump(-1, ' ', false, net::Json::error_handler_t::replace);
}

// Day first, as in "05/03/2024 14:07:09". The milliseconds are decoded but left out of the text.
std::string DataHoraLogIntegracao() {
    int y, m, d, h, n, s, ms;
    db::DateTime::now().decode(y, m, d, h, n, s, ms);
    char b[32];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d %02d:%02d:%02d", d, m, y, h, n, s);
    return b;
}

// Gives the situation text, the last-message text and the pending flag stored in
// resolve_integracao: 201 gives 0, 404 gives 1. Codes outside the listed ranges, such as 415, get
// the last line and stay pending. 10061 is what RequestJson passes for a refused connection.
DesfechoIntegracao DesfechoPorStatus(int status) {
    if (status >= 200 && status <= 299) return {"Integração Concluida", "Integração OK", 0};
    if (status >= 300 && status <= 414) return {"Integração Pendente (Cliente)", "Integração com pendências", 1};
    if (status >= 500 && status <= 511) return {"Integração Pendente (Servidor)", "Integração com pendências", 1};
    if (status == 999) return {"Integração Pendente (Falha)", "Integração com pendências", 1};
    if (status == 10061)
        return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
    return {"ERRO DESCONHECIDO", "Integração com pendências", 1};
}

// A type outside 0 to 3 falls to the last word, which also keeps the index within the array. An
// empty identification with type 1 gives just "ALTERAÇÃO", with no leading space.
std::string IdentificadorLog(const std::string& identificacao, int tipo) {
    static const char* const palavras[] = {"INCLUSÃO", "ALTERAÇÃO", "CONSULTA", "EXCLUSÃO", "PATCH"};
    const char* palavra = palavras[tipo >= 0 && tipo <= 3 ? tipo : 4];
    return identificacao.empty() ? std::string(palavra) : identificacao + " " + palavra;
}

// The parameters share names with the members; inside the parentheses of the initialiser list the
// name means the parameter.
LogIntegracao::LogIntegracao(double idRecurso, int tipo, std::string chave, int status, std::string envio,
                             std::string retorno)
    : idRecurso(idRecurso), identificador(IdentificadorLog("", tipo)), chave(std::move(chave)), status(status),
      envio(std::move(envio)), retorno(std::move(retorno)) {}

namespace {

// The first `maximo` characters of a UTF-8 text (a sequence is never cut in two).
std::string primeirosCaracteres(const std::string& texto, std::size_t maximo) {
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // Continuation bytes of UTF-8 have 10 as their top bits and are not counted, so a
        // character counts once, at its first byte.
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) continue;
        // With "São" and a limit of 2, S and ã are counted and the cut falls at the start of "o",
        // keeping three bytes.
        if (caracteres++ == maximo) return texto.substr(0, i);
    }
    return texto;
}

}  // namespace

// Writes one log row, settles earlier pending rows if asked, and may update the resource's last
// position. A failure in the database work is rethrown after undoing a transaction begun here.
void GravaLogIntegracao(db::Database& banco, const LogIntegracao& log) {
    const DesfechoIntegracao desfecho = DesfechoPorStatus(log.status);
    // Without a message of its own, the log shows the start of the reply, cut to the maximum
    // length.
    const std::string mensagem =
        primeirosCaracteres(log.mensagem.empty() ? log.retorno : log.mensagem, kMensagemRetornoMaxima);
    // Taken once, so the log row and the resource's pointer carry the same time.
    const std::string agora = DataHoraLogIntegracao();

    // Joins a transaction that is already open and leaves its commit or rollback to whoever began
    // it.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        double idLog = 0;
        try {
            db::Query seq(banco);
            seq.SQL().setText(std::string("select nextval('") + kSequenciaLog + "') as sequencial");
            seq.Open();
            idLog = seq.FieldByName("sequencial").asFloat();
        } catch (const std::exception&) {
            throw std::runtime_error(std::string("Sequence ") + kSequenciaLog + " não existe!");
        }
        bool resolveuPendentes = false;
        // Settles pending rows of the same resource, identifier and key, whatever the new status
        // is. If log 10 failed and log 11 fails too, 10 is closed pointing to 11, and 11 is
        // inserted as the pending one.
        if (log.resolveAnteriores) {
            db::Query resolve(banco);
            resolve.SQL().setText(
                "update orbek_mat.integracao_log\n"
                "   set id_resolve_integracao = :id_novo, resolve_integracao = 0\n"
                " where id_integracao_recurso = :id_integracao_recurso\n"
                "   and id_integracao_log < :id_novo\n"
                "   and identificador = :identificador\n"
                "   and chave = :chave\n"
                "   and resolve_integracao = 1");
            resolve.ParamByName("id_novo").setAsFloat(idLog);
            resolve.ParamByName("id_integracao_recurso").setAsFloat(log.idRecurso);
            resolve.ParamByName("identificador").setAsString(log.identificador);
            resolve.ParamByName("chave").setAsString(log.chave);
            resolve.ExecSQL();
            resolveuPendentes = resolve.RowsAffected() > 0;
        }

        db::Query insere(banco);
        insere.SQL().setText(
            "insert into orbek_mat.integracao_log\n"
            "  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, situacao,\n"
            "   json_envio, json_retorno, mensagem_retorno, resolve_integracao)\n"
            "values (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador, :chave,\n"
            "        :situacao, :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao)");
        insere.ParamByName("id_integracao_log").setAsFloat(idLog);
        insere.ParamByName("id_integracao_recurso").setAsFloat(log.idRecurso);
        insere.ParamByName("timestamp_log").setAsString(agora);
        insere.ParamByName("identificador").setAsString(log.identificador);
        insere.ParamByName("chave").setAsString(log.chave);
        insere.ParamByName("situacao").setAsString(desfecho.situacao);
        insere.ParamByName("json_envio").setAsString(log.envio);
        insere.ParamByName("json_retorno").setAsString(log.retorno);
        insere.ParamByName("mensagem_retorno").setAsString(mensagem);
        insere.ParamByName("resolve_integracao").setAsInteger(desfecho.resolve);
        insere.ExecSQL();

        // The pointer stays where it is when this log settled older pending rows, as it then
        // repeats an earlier exchange.
        if (log.movePonteiro && !resolveuPendentes) {
            db::Query ultima(banco);
            ultima.SQL().setText(
                "update orbek_mat.integracao_recurso\n"
                "   set ponteiro_integracao = :ponteiro_integracao, ultima_mensagem = :ultima_mensagem\n"
                " where id_integracao_recurso = :id_integracao_recurso");
            ultima.ParamByName("ponteiro_integracao").setAsString(agora);
            ultima.ParamByName("ultima_mensagem").setAsString(desfecho.ultimaMensagem);
            ultima.ParamByName("id_integracao_recurso").setAsFloat(log.idRecurso);
            ultima.ExecSQL();
        }
        if (propria) banco.Commit();
    } catch (...) {
        // The second test avoids a rollback when the transaction has already ended.
        if (propria && banco.InTransaction()) banco.Rollback();
        throw;
    }
}

// Finds the resource in two steps: the API and service give its name, then the name and service
// give its id. The stored_procedure needs only to contain the service text here, and the lowest id
// wins.
void TConexao::GravaLogIntegracao(const std::string& AServico, int AMetodoLog, const std::string& AMensagem,
                                  const std::string& ANomeApi, const std::string& ARetorno,
                                  const std::string& AEnvio, const std::string& AChave, int AStatus) {
    db::Query recurso(*Conexao);
    recurso.SQL().setText(
        "select id_integracao_recurso\n"
        "  from orbek_mat.integracao_recurso\n"
        " where upper(nome_recurso) = upper(:nome_recurso)\n"
        "   and strpos(upper(stored_procedure), upper(:stored_procedure)) > 0\n"
        " order by id_integracao_recurso\n"
        " limit 1");
    recurso.ParamByName("nome_recurso").setAsString(RetornaNomeRecurso(ANomeApi, AServico));
    recurso.ParamByName("stored_procedure").setAsString(AServico);
    recurso.Open();
    if (recurso.IsEmpty()) return;  // a service of no resource is not logged
    LogIntegracao log(recurso.FieldByName("id_integracao_recurso").asFloat(), AMetodoLog, AChave, AStatus, AEnvio,
                      ARetorno);
    log.mensagem = AMensagem;
    log.resolveAnteriores = true;
    // The qualifier is required: inside the class the member of the same name hides the free
    // function.
    orbek::GravaLogIntegracao(*Conexao, log);
}

// Returns the reply text, or "OK" when AJsonRetorno is "N" and the reply says so. HTTP error
// statuses come back as text, while failed exchanges and malformed replies raise EConexao.
// AStatusCode is set only once a response has arrived, so callers should give it a starting value.
std::string TConexao::RequestJson(const std::string& ANomeApi, const std::string& AOperacao,
                                  const std::string& AServico, const std::string& Aid_integracao,
                                  const net::Json& AJson, int& AStatusCode, const std::string& AMetodoLog,
                                  const std::string& AJsonRetorno) {
    const std::string corpo = AJson.dump(-1, ' ', false, net::Json::error_handler_t::replace);
    // The operation chooses the HTTP method and AMetodoLog the word in the log; the two may
    // differ.
    const int m = TipoOperacao(AOperacao);
    const int l = TipoOperacao(AMetodoLog);

    // The API row: exact name, case ignored.
    std::string url, usuario, senha;
    {
        db::Query api(*Conexao);
        api.SQL().setText(
            "select id_integracao_api, nome, url, usuario, orbek_mat.senha_integracao_api(id_integracao_api) as senha\n"
            "  from orbek_mat.integracao_api\n"
            " where upper(nome) = upper(:nome_api)\n"
            " order by id_integracao_api");
        api.ParamByName("nome_api").setAsString(ANomeApi);
        api.Open();
        if (!api.IsEmpty()) {
            url = api.FieldByName("url").asString();
            usuario = AparaTexto(api.FieldByName("usuario").asString());
            senha = AparaTexto(api.FieldByName("senha").asString());
        }
    }
    // This return comes before the try block: nothing is logged or raised, and AStatusCode keeps
    // its value.
    if (url.empty()) return RetornaErroJson("URL API não informado.");
    // Drops one closing slash, because the service name is joined with its own "/".
    if (url.back() == '/') url.pop_back();

    std::string resposta;
    bool respostaGuardada = false;
    bool recusada = false;
    try {
        std::optional<net::Response> recebida;
        // Other operations send nothing; their empty reply then fails the format check and ends as
        // EConexao.
        if (m == 0 || m == 1 || m == 3) {
            net::Request request;
            request.method = m == 0 ? "POST" : m == 1 ? "PUT" : "DELETE";
            request.url = url + "/" + AServico;
            request.headers = {{"Content-Type", "application/json"},
                               {"Content-Encoding", "UTF-8"},
                               {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"}};
            request.body = corpo;
            // No Authorization header for a console configured without a login.
            if (!usuario.empty() || !senha.empty()) request.basicAuth = net::BasicAuth{usuario, senha};
            request.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
            try {
                recebida = net::HttpClient(httpSettings_).send(request);
            } catch (const net::Error& e) {
                // The kind of error must be noted here, since the outer handler sees a plain
                // std::exception.
                recusada = e.kind() == net::ErrorKind::ConnectionRefused;
                throw;
            }
        }

        // An error status (redirects included: they are not followed) is answered, not raised.
        if (recebida && !recebida->ok()) {
            AStatusCode = static_cast<int>(recebida->status);
            const std::string resultado = recebida->status == 403 && AparaTexto(recebida->body).empty()
                                              ? RetornaErroJson("403 : Permissão negada")
                                              : recebida->body;
            GravaLogIntegracao(AServico, l, "", ANomeApi, resultado, corpo, Aid_integracao, AStatusCode);
            return resultado;
        }
        if (recebida) {
            AStatusCode = static_cast<int>(recebida->status);
            resposta = recebida->body;
        }

        // A reply may name its message "mensagem".
        if (auto at = resposta.find("\"mensagem\""); at != std::string::npos)
            resposta.replace(at, 10, "\"message\"");

        // A plain text search, not a parse: the words may stand anywhere in the reply. A non-empty
        // reply that fails is marked so that the log keeps it as received.
        if (resposta.find("status") == std::string::npos || resposta.find("message") == std::string::npos) {
            respostaGuardada = !resposta.empty();
            throw FalhaTroca(
                "Atenção Json fora do padrão esperado pelo Marvolen ERP! Campos esperados: status e message, "
                "por favor verifique!");
        }

        GravaLogIntegracao(AServico, l, "", ANomeApi, resposta, corpo, Aid_integracao, AStatusCode);

        // Values other than "N" return the raw reply unparsed. The exchange is already logged by
        // now, so a 200 reply whose status is not "OK" is logged again as 404 by the handler
        // below.
        if (AJsonRetorno != "N") return resposta;
        net::Json lida;
        try {
            lida = net::parseAnswer(resposta);
        } catch (const net::Json::exception&) {
            throw FalhaTroca("Resposta da integração não é um JSON válido.");
        }
        if (!lida.is_object() || !lida.contains("status")) return resposta;
        if (lida["status"] != "OK") {
            // A text message is used without its JSON quotes, a missing or null one becomes empty,
            // and other values are shown as JSON.
            const net::Json& mensagem = lida.contains("message") ? lida["message"] : net::Json();
            throw FalhaTroca(mensagem.is_string() ? mensagem.get<std::string>()
                                                  : mensagem.is_null() ? std::string() : mensagem.dump());
        }
        return "OK";
    } catch (const std::exception& e) {
        const std::string texto = e.what();
        // This status goes to the log alone; AStatusCode is left as it was.
        const int status = recusada ? 10061 : 404;
        try {
            // A malformed reply is stored with the failure as its message; otherwise an error JSON
            // built from the failure takes the reply's place.
            if (respostaGuardada)
                GravaLogIntegracao(AServico, l, texto, ANomeApi, resposta, corpo, Aid_integracao, status);
            else
                GravaLogIntegracao(AServico, l, "", ANomeApi, RetornaErroJson(texto), corpo, Aid_integracao, status);
        } catch (const std::exception&) {
            // The failure of the exchange is what the caller must see; a log that cannot be
            // written does not replace it.
        }
        throw EConexao(texto);
    }
}

}  // namespace orbek
