#include "integrations/checkout/marvolen_checkout_api_conn.h"

#include <QDateTime>

#include <charconv>
#include <optional>
#include <stdexcept>

#include "frame/rotinas.h"
#include "frame/u_conexao.h"
#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

namespace orbek::checkout {

namespace {

constexpr long kTempoPorRequisicaoMs = 30'000;

// The API id of the checkout's calls: an integer text, blanks around it allowed.
long long idInteiro(const std::string& AIdAPI) {
    const std::string texto = AparaTexto(AIdAPI);
    long long valor = 0;
    const char* fim = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fim, valor);
    if (texto.empty() || r.ec != std::errc() || r.ptr != fim)
        throw std::invalid_argument("\"" + AIdAPI + "\" não é um número inteiro válido.");
    return valor;
}

// The resource of that name (case ignored) of the API row, when the row has a URL.
constexpr const char* kRecursoDaApi =
    "select r.id_integracao_recurso, r.stored_procedure\n"
    "  from orbek_mat.integracao_recurso r\n"
    "  join orbek_mat.integracao_api a on a.id_integracao_api = r.id_integracao_api\n"
    " where a.id_integracao_api = :id_integracao_api\n"
    "   and upper(r.nome_recurso) = upper(:nome_recurso)\n"
    "   and coalesce(a.url, '') <> ''\n"
    " order by r.id_integracao_recurso\n"
    " limit 1";

// Failure of a request step: its text becomes the error JSON and the log's answer.
struct FalhaRequisicao : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

TMarvolenCheckoutConn::TMarvolenCheckoutConn() : httpSettings_(net::defaultSettings()) {
    if (httpSettings_.totalTimeoutMs <= 0 || httpSettings_.totalTimeoutMs > kTempoPorRequisicaoMs)
        httpSettings_.totalTimeoutMs = kTempoPorRequisicaoMs;
}

TMarvolenCheckoutConn::~TMarvolenCheckoutConn() = default;

void TMarvolenCheckoutConn::setHttpSettings(const net::Settings& settings) { httpSettings_ = settings; }

db::Database& TMarvolenCheckoutConn::Conexao() {
    if (conexao_) return *conexao_;
    constexpr const char* kFalha = "Não foi possível conectar ao banco de dados.";
    std::string parametros;
    try {
        const db::Lines& p = db::databaseByAlias(db::kDataBaseAlias).Params();
        if (p.Values("SERVER NAME").empty() || p.Values("USER NAME").empty()) throw db::DatabaseError(kFalha);
        parametros = ConexaoSeparada(p, "orbek-checkout");
    } catch (const std::exception&) {
        throw db::DatabaseError(kFalha);
    }
    auto nova = std::make_unique<db::Database>();
    // The login holds the grants of the installation's role: no role switch and no role password.
    try {
        nova->connect(parametros);
    } catch (const std::exception&) {
        throw db::DatabaseError(kFalha);
    }
    conexao_ = std::move(nova);
    return *conexao_;
}

std::optional<std::string> TMarvolenCheckoutConn::servicoDoRecurso(const std::string& AIdAPI,
                                                                  const std::string& ANomeRecurso) {
    const long long id = idInteiro(AIdAPI);
    db::Query q(Conexao());
    q.SQL().setText(kRecursoDaApi);
    q.ParamByName("id_integracao_api").setAsFloat(static_cast<double>(id));
    q.ParamByName("nome_recurso").setAsString(ANomeRecurso);
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.FieldByName("stored_procedure").asString();
}

bool TMarvolenCheckoutConn::RecursoHabilitado(const std::string& AIdAPI, const std::string& ANomeRecurso) {
    return servicoDoRecurso(AIdAPI, ANomeRecurso).has_value();
}

std::string TMarvolenCheckoutConn::RetornaNomeServico(const std::string& AIdAPI, const std::string& ANomeRecurso) {
    return servicoDoRecurso(AIdAPI, ANomeRecurso).value_or(ANomeRecurso);
}

std::string TMarvolenCheckoutConn::RetornaOperacao(const std::string& AOperacao) {
    return TConexao::RetornaOperacao(AOperacao);
}

net::Json TMarvolenCheckoutConn::RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                                 const std::string& Aid_integracao) {
    return TConexao::RetornaHeadJson(ADocumento, AOperacao, Aid_integracao);
}

std::string TMarvolenCheckoutConn::MetodoHttp(const std::string& AOperacao) {
    switch (TConexao::TipoOperacao(AOperacao)) {
    case 0: return "POST";
    case 1: return "PUT";
    case 2: return "GET";
    case 3: return "DELETE";
    default: return "PATCH";
    }
}

std::string TMarvolenCheckoutConn::RetornaJsonExpirado(const std::string& AInstanteUtcIso) {
    net::Json pagamento = net::Json::object();
    pagamento["$id"] = "3";
    pagamento["price"] = "0";
    pagamento["numberOfPayments"] = "1";
    pagamento["createdDate"] = AInstanteUtcIso;
    pagamento["status"] = "EXPIRED";
    net::Json pedido = net::Json::object();
    pedido["$id"] = "2";
    pedido["orderNumber"] = "";
    pedido["createdDate"] = AInstanteUtcIso;
    pedido["payment"] = pagamento;
    net::Json resposta = net::Json::object();
    resposta["$id"] = "1";
    resposta["productId"] = "";
    resposta["createdDate"] = AInstanteUtcIso;
    resposta["orders"] = net::Json::array({pedido});
    return resposta.dump();
}

void TMarvolenCheckoutConn::GravaLogIntegracao(const std::string& ARecurso, double AIdApi, int AMetodoLog,
                                               const std::string& ARetorno, const std::string& AEnvio,
                                               const std::string& AChave, int AStatus,
                                               const std::string& AMensagem) noexcept {
    // The log never disturbs the request: a resource not found (the token request has none) or a
    // failing write only means no row.
    try {
        if (ARecurso.empty()) return;
        db::Database& banco = Conexao();
        db::Query recurso(banco);
        recurso.SQL().setText(
            "select id_integracao_recurso\n"
            "  from orbek_mat.integracao_recurso\n"
            " where id_integracao_api = :id_integracao_api\n"
            "   and upper(nome_recurso) = upper(:nome_recurso)\n"
            " order by id_integracao_recurso\n"
            " limit 1");
        recurso.ParamByName("id_integracao_api").setAsFloat(AIdApi);
        recurso.ParamByName("nome_recurso").setAsString(ARecurso);
        recurso.Open();
        if (recurso.IsEmpty()) return;
        LogIntegracao log(recurso.FieldByName("id_integracao_recurso").asFloat(), AMetodoLog, AChave, AStatus, AEnvio,
                          ARetorno);
        log.mensagem = AMensagem;
        orbek::GravaLogIntegracao(banco, log);
    } catch (...) {
    }
}

void TMarvolenCheckoutConn::RegistraPendencia(const std::string& ARecurso, const std::string& AIdAPI,
                                              const std::string& AMetodoLog, const std::string& AChave,
                                              const std::string& ARetorno, const std::string& AMensagem) noexcept {
    try {
        // 999: a failure outside the request, which the log keeps pending.
        GravaLogIntegracao(ARecurso, static_cast<double>(idInteiro(AIdAPI)), TConexao::TipoOperacao(AMetodoLog),
                           ARetorno, "", AChave, 999, AMensagem);
    } catch (...) {
    }
}

std::string TMarvolenCheckoutConn::RequestJson(const std::string& AIdAPI, const std::string& AOperacao,
                                               const std::string& AServico, const std::string& ARecurso,
                                               const std::string& Aid_integracao, const net::Json& AJson,
                                               const std::string& AParametro, int& AStatusCode,
                                               std::string& AJsonRetorno, const std::string& AMetodoLog,
                                               TAutenticacao AAutenticacao, bool AVerificaVigencia,
                                               bool ADataVigente, const std::string& ACaminhoFixo) {
    try {
        AJsonRetorno.clear();
        const long long idApi = idInteiro(AIdAPI);
        const int tipoLog = TConexao::TipoOperacao(AMetodoLog);
        const std::string corpo = AJson.dump(-1, ' ', false, net::Json::error_handler_t::replace);
        try {
            std::string url, usuario, senha, token;
            {
                db::Query api(Conexao());
                api.SQL().setText(
                    "select url, usuario, orbek_mat.senha_integracao_api(id_integracao_api) as senha,\n"
                    "       orbek_mat.token_integracao_api(id_integracao_api) as token\n"
                    "  from orbek_mat.integracao_api\n"
                    " where id_integracao_api = :id_integracao_api");
                api.ParamByName("id_integracao_api").setAsFloat(static_cast<double>(idApi));
                api.Open();
                if (!api.IsEmpty()) {
                    url = AparaTexto(api.FieldByName("url").asString());
                    usuario = AparaTexto(api.FieldByName("usuario").asString());
                    senha = AparaTexto(api.FieldByName("senha").asString());
                    token = AparaTexto(api.FieldByName("token").asString());
                }
            }
            while (!url.empty() && url.back() == '/') url.pop_back();
            if (url.empty()) {
                AStatusCode = 500;
                AJsonRetorno = TConexao::RetornaErroJson("URL API não informado.");
                throw FalhaRequisicao("URL API não informado.");
            }

            net::Request request;
            request.method = MetodoHttp(AOperacao);
            request.url = url + "/" + AServico;
            if (!AParametro.empty()) request.url += "/" + net::percentEncode(AParametro);
            request.url += ACaminhoFixo;
            request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
            request.body = corpo;
            // No Authorization header without credentials.
            if (AAutenticacao == TAutenticacao::BASIC) {
                if (!usuario.empty() || !senha.empty()) request.basicAuth = net::BasicAuth{usuario, senha};
            } else if (!token.empty()) {
                request.bearerToken = token;
            }

            std::optional<net::Response> resposta;
            try {
                resposta = net::HttpClient(httpSettings_).send(request);
            } catch (const net::Error& e) {
                if (e.kind() == net::ErrorKind::ConnectionRefused) AStatusCode = 10061;
                // No answer was read: the transport's own text (it never shows credentials).
                throw FalhaRequisicao(std::string("Erro ao executar ") + e.what());
            }
            AJsonRetorno = resposta->body;
            AStatusCode = static_cast<int>(resposta->status);
            if (resposta->status >= 300) {
                const bool expirado = AVerificaVigencia && resposta->status == 404 &&
                                      AparaTexto(resposta->body).empty() && !ADataVigente;
                if (!expirado) throw FalhaRequisicao("Erro ao executar " + resposta->body);
                AJsonRetorno = RetornaJsonExpirado(
                    QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString());
            }
            GravaLogIntegracao(ARecurso, static_cast<double>(idApi), tipoLog, AJsonRetorno, corpo, Aid_integracao,
                               AStatusCode);
            return "OK";
        } catch (const std::exception& e) {
            const std::string erro = TConexao::RetornaErroJson(e.what());
            GravaLogIntegracao(ARecurso, static_cast<double>(idApi), tipoLog, erro, corpo, Aid_integracao,
                               AStatusCode);
            return erro;
        }
    } catch (const std::exception& e) {
        return TConexao::RetornaErroJson(e.what());
    }
}

}  // namespace orbek::checkout
