// The checkout's console connection against a loopback console: methods and log words by letter,
// the path parameter, basic and bearer authentication, the expired-payment answer, error answers,
// transport failures and the log rows they leave.
#include "integrations/checkout/marvolen_checkout_api_conn.h"
#include "frame/u_conexao.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_database.h"

#include <QByteArray>
#include <QDateTime>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;
using checkout::TAutenticacao;
using checkout::TMarvolenCheckoutConn;

namespace test_checkout_conn {

// Distinctive on purpose of the searches below: the tests look for this text in log rows and error
// messages, where a common word could turn up by chance.
constexpr const char* kSenha = "S3nh@Checkout";
constexpr const char* kToken = "tok-checkout-77";

// One row of integracao_log. The members stand in the order of the columns that logs() selects,
// because the rows are filled by position; a new column has to be added at the same place in both.
struct LinhaLog {
    std::string identificador, chave, situacao, envio, retorno, mensagem;
    // 0 on the row of an exchange that went through, 1 on one that still needs attention; -1 is
    // only the value before a row is read.
    int resolve = -1;
};

// What one RequestJson call gives back: the returned text ("OK" or an error JSON), the status it
// left in its reference parameter and the answer's body.
struct Resultado {
    std::string texto;
    int status = 0;
    std::string retorno;
};

// API 9201 of the console at a loopback server (its URL ends in "/"), with the resource "links".
// The rows are committed: the connection under test is a separate one, logged in as a plant user.
struct CheckoutConnTest : ::testing::Test {
    // A new server for each test, since the test framework builds the fixture anew. As a member it
    // is already listening when SetUp reads its base URL.
    LoopbackServer console;

    // The shared connection's open transaction has to end before the rows are written; otherwise
    // they would stay uncommitted and the separate connection under test would not see them. The
    // "/" added to the URL is what the path check of the first test relies on.
    void SetUp() override {
        iniciaTesteConexaoPropria();
        configurar(console.baseUrl() + "/", "checkout", kSenha);
    }

    // Rebuilds the API from nothing, so a test may call it again with another URL or other
    // credentials. Log rows and resources go before the API they belong to. Each call therefore
    // also empties the log, which is why later checks can expect exactly one row. An empty text is
    // stored as null through nullif, while the token is written whatever the arguments are.
    void configurar(const std::string& url, const std::string& usuario, const std::string& senha) {
        auto& b = bancoIntegracoes();
        b.execute("delete from orbek_mat.integracao_log where id_integracao_recurso between 9201 and 9299");
        b.execute("delete from orbek_mat.integracao_recurso where id_integracao_api = 9201");
        b.execute("delete from orbek_mat.integracao_api where id_integracao_api = 9201");
        b.execute("insert into orbek_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token)"
                  " values (9201, 'Checkout Cartão', nullif($1, ''), nullif($2, ''), nullif($3, ''), $4)",
                  {url, usuario, senha, std::string(kToken)});
        // The third value is the service name used in the path: LinkPagamento is served by "links"
        // and Consulta by "orders". Resource 9201 and API 9201 share a number but are rows of
        // different tables; the log is filtered by the resource's id.
        b.execute("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
                  " stored_procedure) values (9201, 9201, 'LinkPagamento', 'links'), (9202, 9201, 'Consulta', 'orders')");
    }

    // The log rows of this API's resources, oldest first, so back() is the row of the latest
    // request. Null texts are read as empty ones.
    std::vector<LinhaLog> logs() {
        db::Result r = bancoIntegracoes().execute(
            "select coalesce(identificador, ''), coalesce(chave, ''), coalesce(situacao, ''), coalesce(json_envio, ''),"
            "       coalesce(json_retorno, ''), coalesce(mensagem_retorno, ''), resolve_integracao"
            "  from orbek_mat.integracao_log where id_integracao_recurso between 9201 and 9299"
            " order by id_integracao_log");
        std::vector<LinhaLog> v;
        for (int i = 0; i < PQntuples(r.get()); ++i)
            v.push_back({PQgetvalue(r.get(), i, 0), PQgetvalue(r.get(), i, 1), PQgetvalue(r.get(), i, 2),
                         PQgetvalue(r.get(), i, 3), PQgetvalue(r.get(), i, 4), PQgetvalue(r.get(), i, 5),
                         std::stoi(PQgetvalue(r.get(), i, 6))});
        return v;
    }

    // The last message kept on the resource LinkPagamento itself, apart from the log; empty when
    // the row is missing or the column is null.
    std::string ultimaMensagem() {
        db::Result r = bancoIntegracoes().execute(
            "select coalesce(ultima_mensagem, '') from orbek_mat.integracao_recurso where id_integracao_recurso = 9201");
        return PQntuples(r.get()) == 1 ? PQgetvalue(r.get(), 0, 0) : "";
    }

    // The accented name makes the body's length in bytes differ from its length in characters, so
    // an encoding slip shows in the comparisons.
    static net::Json corpo() { return net::Json{{"valor", "10.50"}, {"descricao", "Pedido João"}}; }

    // Makes one call on a new connection object, with the defaults of an ordinary request:
    // parameter "abc", basic authentication and no validity check. The letter is passed twice, as
    // the method's letter and again after the answer. A null settings pointer leaves the
    // connection with the settings it starts with.
    Resultado request(const std::string& letra, const std::string& parametro = "abc",
                      TAutenticacao autenticacao = TAutenticacao::BASIC, bool verificaVigencia = false,
                      bool dataVigente = false, const net::Settings* settings = nullptr, int statusInicial = -1) {
        TMarvolenCheckoutConn conn;
        if (settings) conn.setHttpSettings(*settings);
        Resultado r;
        // Status and answer start with values no server sends, so a test can tell whether the call
        // wrote them: after a time-out the status is still -1, while "lixo" must have been
        // replaced by an empty text.
        r.status = statusInicial;
        r.retorno = "lixo";
        // "links" goes into the path, "LinkPagamento" names the resource the exchange is logged
        // under, and "321" comes back as the log row's chave.
        r.texto = conn.RequestJson("9201", letra, "links", "LinkPagamento", "321", corpo(), parametro, r.status,
                                   r.retorno, letra, autenticacao, verificaVigencia, dataVigente);
        return r;
    }
};

}  // namespace test_checkout_conn

using namespace test_checkout_conn;

// Runs each letter through the same exchange and compares the method sent with the word logged.
// "X" stands for a letter without a meaning of its own: it is sent and logged as PATCH, just like
// "P".
TEST_F(CheckoutConnTest, LetterGivesMethodAndLogWordAndTheParameterFollowsTheService) {
    struct Caso {
        const char* letra;
        const char* metodo;
        const char* palavra;
    } casos[] = {{"I", "POST", "INCLUSÃO"}, {"U", "PUT", "ALTERAÇÃO"},  {"G", "GET", "CONSULTA"},
                 {"D", "DELETE", "EXCLUSÃO"}, {"P", "PATCH", "PATCH"}, {"X", "PATCH", "PATCH"}};
    console.reply({200, R"({"id":"abc"})"});
    for (const Caso& c : casos) {
        // The reply set above serves the whole loop, but the recorded requests have to be emptied
        // so that the count of one belongs to this letter alone.
        console.clearRequests();
        const Resultado r = request(c.letra);
        EXPECT_EQ(r.texto, "OK") << c.letra;
        EXPECT_EQ(r.status, 200) << c.letra;
        EXPECT_EQ(r.retorno, R"({"id":"abc"})") << c.letra;
        ASSERT_EQ(console.requestCount(), 1u) << c.letra;
        const RecordedRequest seen = console.requests().front();
        EXPECT_EQ(seen.method, c.metodo);
        EXPECT_EQ(seen.path, "/links/abc") << "the URL's trailing / is dropped";
        // The body goes with every method, GET and DELETE included (the loopback server does not
        // read a GET's body: its length shows it was sent).
        if (seen.method == "GET") {
            EXPECT_EQ(seen.header("Content-Length"), std::to_string(corpo().dump().size()));
        } else {
            EXPECT_EQ(net::Json::parse(seen.body), corpo()) << c.letra;
        }
        EXPECT_EQ(seen.header("Content-Type"), "application/json");
        // The log is not emptied between letters, so only its last row belongs to this request.
        const LinhaLog log = logs().back();
        EXPECT_EQ(log.identificador, c.palavra);
        EXPECT_EQ(log.situacao, "Integração Concluida");
        EXPECT_EQ(log.resolve, 0);
        EXPECT_EQ(log.chave, "321");
        // Compared as parsed JSON, so spacing in the logged text does not matter.
        EXPECT_EQ(net::Json::parse(log.envio), corpo());
    }
    EXPECT_EQ(ultimaMensagem(), "Integração OK");

    // A parameter is one path segment whatever it holds; none leaves the service alone.
    for (const auto& [parametro, alvo] : std::vector<std::pair<std::string, std::string>>{
             {"../admin?x=1", "/links/..%2Fadmin%3Fx%3D1"}, {"a b#c", "/links/a%20b%23c"}, {"", "/links"}}) {
        console.clearRequests();
        EXPECT_EQ(request("G", parametro).texto, "OK") << parametro;
        ASSERT_EQ(console.requestCount(), 1u);
        // The target is compared with its escapes as sent. In "../admin?x=1" the characters "/",
        // "?" and "=" become %2F, %3F and %3D, so the value can neither leave /links nor start a
        // query. With an empty parameter no "/" is left at the end.
        EXPECT_EQ(console.requests().front().target, alvo) << parametro;
    }
}

// Sends the same request with each kind of authentication and reads the header the server
// recorded; the stored user, password and token are those of SetUp until configurar is called
// again.
TEST_F(CheckoutConnTest, BasicOrBearerAndNoAuthorizationWithoutCredentials) {
    console.reply({200, "{}"});
    request("I", "abc", TAutenticacao::BASIC);
    const std::string basica = console.requests().back().header("Authorization");
    EXPECT_EQ(basica.rfind("Basic ", 0), 0u) << basica;
    // The text after the six characters of "Basic " is the base64 form of user, colon and
    // password.
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(basica.substr(6))).toStdString(),
              std::string("checkout:") + kSenha);
    request("I", "abc", TAutenticacao::OAUTH2);
    EXPECT_EQ(console.requests().back().header("Authorization"), std::string("Bearer ") + kToken);

    // User and password become null, but the token stays stored: the missing header shows that
    // basic authentication does not fall back on the token.
    configurar(console.baseUrl(), "", "");
    request("I", "abc", TAutenticacao::BASIC);
    EXPECT_FALSE(console.requests().back().hasHeader("Authorization"));
    for (const LinhaLog& l : logs())
        for (const std::string& texto : {l.envio, l.retorno, l.mensagem}) {
            EXPECT_EQ(texto.find(kSenha), std::string::npos) << texto;
            EXPECT_EQ(texto.find(kToken), std::string::npos) << texto;
        }
}

// The answer counts as an expired payment only when three things meet: the check is asked for, the
// link is no longer valid and the 404 has no body. The first half looks at the JSON built for that
// case, the second changes one condition at a time.
TEST_F(CheckoutConnTest, AnEmpty404OfALinkNoLongerValidIsTheExpiredPayment) {
    console.reply({404, ""});
    // The window is widened by a second on both sides, so that a time written with less precision
    // than the clock's still falls inside it.
    const auto antes = QDateTime::currentDateTimeUtc().addSecs(-1);
    // The last two arguments are the validity check switched on and the link reported as no longer
    // valid.
    const Resultado expirado = request("G", "abc", TAutenticacao::OAUTH2, true, false);
    const auto depois = QDateTime::currentDateTimeUtc().addSecs(1);
    // The call reports success, yet the status stays 404, so a caller has to judge by the text and
    // not by the status.
    EXPECT_EQ(expirado.texto, "OK");
    EXPECT_EQ(expirado.status, 404);
    const net::Json j = net::Json::parse(expirado.retorno);
    std::vector<std::string> chaves;
    // The keys are gathered in the order the object holds them. The expected order is not
    // alphabetical, so this also pins the order in which the answer is written.
    for (auto it = j.begin(); it != j.end(); ++it) chaves.push_back(it.key());
    EXPECT_EQ(chaves, (std::vector<std::string>{"$id", "productId", "createdDate", "orders"}));
    EXPECT_EQ(j["$id"], "1");
    EXPECT_EQ(j["productId"], "");
    const net::Json& pedido = j["orders"].at(0);
    EXPECT_EQ(pedido["$id"], "2");
    EXPECT_EQ(pedido["orderNumber"], "");
    const net::Json& pagamento = pedido["payment"];
    // The whole text is compared, to fix key order and the fact that price and number of payments
    // are strings. The creation time cannot be known beforehand, so the object's own value is put
    // into the expected text.
    EXPECT_EQ(pagamento.dump(), std::string(R"({"$id":"3","price":"0","numberOfPayments":"1","createdDate":)") +
                                    pagamento["createdDate"].dump() + R"(,"status":"EXPIRED"})");
    // The times are the UTC instant of the answer.
    for (const net::Json* com : {&j, &pedido, &pagamento}) {
        const std::string quando = (*com)["createdDate"];
        ASSERT_EQ(quando.back(), 'Z') << quando;
        // With its final Z the text is read as UTC, so it can be compared directly with the two
        // instants taken around the call.
        const QDateTime lido = QDateTime::fromString(QString::fromStdString(quando), Qt::ISODateWithMs);
        EXPECT_TRUE(lido.isValid()) << quando;
        EXPECT_TRUE(lido >= antes && lido <= depois) << quando;
    }
    EXPECT_EQ(logs().back().situacao, "Integração Pendente (Cliente)") << "the log keeps the status read";

    // The same answer while the link is valid, or without the check, or with a body: an error.
    struct Caso {
        bool verifica, vigente;
        std::string corpo;
    } casos[] = {{true, true, ""}, {false, false, ""}, {true, false, "não achou"}};
    for (const Caso& c : casos) {
        console.reply({404, c.corpo});
        const Resultado r = request("G", "abc", TAutenticacao::OAUTH2, c.verifica, c.vigente);
        // The message is the fixed beginning followed by the body. With an empty body it ends
        // right after the space, as in the first two cases.
        EXPECT_EQ(r.texto, TConexao::RetornaErroJson("Erro ao executar " + c.corpo)) << c.vigente << c.verifica;
        EXPECT_EQ(r.status, 404);
        EXPECT_EQ(r.retorno, c.corpo);
    }
}

// The body holds quotes and accents, so the test also shows that it is escaped once when it is put
// inside the error JSON's message.
TEST_F(CheckoutConnTest, AnErrorAnswerIsTheErrorJsonWithItsStatusAndAPendingRow) {
    const std::string corpoErro = R"({"message":"Campo inválido: preço"})";
    // 512 lies in the same hundred as 503 but is logged as an unknown error, so the situation does
    // not follow from the first digit alone. The resource's last message is the same for all four.
    struct Caso {
        int status;
        const char* situacao;
        const char* ultima;
    } casos[] = {{400, "Integração Pendente (Cliente)", "Integração com pendências"},
                 {302, "Integração Pendente (Cliente)", "Integração com pendências"},
                 {503, "Integração Pendente (Servidor)", "Integração com pendências"},
                 {512, "ERRO DESCONHECIDO", "Integração com pendências"}};
    for (const Caso& c : casos) {
        // The Location header points back at this same server: following the 302 would raise the
        // request count to two.
        console.reply({c.status, corpoErro, "application/json", {{"Location", console.url("/outro")}}});
        console.clearRequests();
        const Resultado r = request("I");
        // The errorCode is "404" for each status tried here; the status actually received is found
        // only in the reference parameter.
        EXPECT_EQ(r.texto, std::string(R"({"errorCode":"404","status":"Erro","message":"Erro ao executar )") +
                               R"({\"message\":\"Campo inválido: preço\"}"})")
            << c.status;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.retorno, corpoErro);
        EXPECT_EQ(console.requestCount(), 1u) << "a redirect is not followed";
        const LinhaLog log = logs().back();
        EXPECT_EQ(log.situacao, c.situacao) << c.status;
        EXPECT_EQ(log.resolve, 1);
        // The log keeps the error JSON built by the call, whereas the caller's answer parameter
        // above holds the body as the server sent it.
        EXPECT_EQ(log.retorno, r.texto);
        EXPECT_EQ(ultimaMensagem(), c.ultima);
    }
}

// Four ways to end without an HTTP answer: nobody listening, a certificate from an authority not
// in the trusted bundle, an answer later than the limit, and credentials for a plain-http host
// that is not allowed.
TEST_F(CheckoutConnTest, TransportFailuresAreErrorJsonAndLogged) {
    TestCertificateAuthority confiavel, estranha;
    // This server's certificate comes from one authority while the settings below trust only the
    // other, so the handshake fails.
    LoopbackServer tls(estranha.issue());
    LoopbackServer lento;
    lento.reply({200, "{}", "application/json", {}, std::chrono::milliseconds(3000)});
    // Copied from the process default after SetUp, and so it keeps the permission to send
    // credentials over plain http to the loopback host; without it the refused and slow cases
    // would stop at the credentials rule.
    net::Settings curto = net::defaultSettings();
    // 300 ms against a reply held back for 3000 ms: the wide gap keeps the time-out certain on a
    // slow machine.
    curto.totalTimeoutMs = 300;
    curto.caBundleFile = confiavel.caFile().string();
    struct Caso {
        const char* what;
        std::string url;
        int status;  // what AStatusCode holds afterwards (the caller's -1 when no answer came)
        const char* situacao;
    } casos[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/", 10061,
         "Conexão Recusada (Servidor não está online)"},
        {"untrusted certificate", tls.baseUrl() + "/", -1, "ERRO DESCONHECIDO"},
        {"time-out", lento.baseUrl() + "/", -1, "ERRO DESCONHECIDO"},
        {"credentials over plain http", "http://checkout.invalid/", -1, "ERRO DESCONHECIDO"},
    };
    for (const Caso& c : casos) {
        // Points the API at this case's URL and empties the log, which makes the single row
        // expected below the row of this request.
        configurar(c.url, "checkout", kSenha);
        const Resultado r = request("I", "abc", TAutenticacao::BASIC, false, false, &curto);
        const net::Json erro = net::Json::parse(r.texto);
        EXPECT_EQ(erro["errorCode"], "404") << c.what;
        EXPECT_EQ(erro["status"], "Erro") << c.what;
        const std::string mensagem = erro["message"];
        EXPECT_EQ(mensagem.rfind("Erro ao executar ", 0), 0u) << c.what << ": " << mensagem;
        EXPECT_EQ(mensagem.find(kSenha), std::string::npos) << mensagem;
        // Only the refused connection writes a code of its own; in the other cases the caller's -1
        // is left as it was.
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.retorno, "") << c.what;
        const auto l = logs();
        ASSERT_EQ(l.size(), 1u) << c.what;
        EXPECT_EQ(l[0].situacao, c.situacao) << c.what;
        EXPECT_EQ(l[0].resolve, 1);
        EXPECT_EQ(l[0].retorno, r.texto);
    }
    // The slow server received its request before the limit ran out. The TLS server counts none,
    // because the handshake failed before anything was sent.
    EXPECT_EQ(lento.requestCount() + tls.requestCount(), 1u) << "only the slow server got the request";
    // The loop ended on another failure and rebuilt the resource each time, so the refused
    // connection is repeated to read the message it leaves there.
    configurar("http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/", "checkout", kSenha);
    request("I", "abc", TAutenticacao::BASIC, false, false, &curto);
    EXPECT_EQ(ultimaMensagem(), "Não Houve Integração");
}

// Without a URL the call stops before the network but still leaves a log row, with 500 as a status
// of its own making. Here the answer parameter repeats the error JSON, unlike a transport failure,
// which leaves it empty.
TEST_F(CheckoutConnTest, MissingUrlIsStatus500AndLogged) {
    configurar("", "checkout", kSenha);
    const Resultado r = request("I");
    EXPECT_EQ(r.texto, TConexao::RetornaErroJson("URL API não informado."));
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.retorno, r.texto);
    const auto l = logs();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].situacao, "Integração Pendente (Servidor)");
    EXPECT_EQ(console.requestCount(), 0u);

    // An API id that is not a number: an error JSON, no row, never an exception.
    TMarvolenCheckoutConn conn;
    int status = 0;
    std::string retorno;
    const std::string texto = conn.RequestJson("9x", "I", "links", "LinkPagamento", "321", corpo(), "", status,
                                               retorno, "I", TAutenticacao::BASIC, false, false);
    EXPECT_EQ(net::Json::parse(texto)["status"], "Erro");
    // Still the one row of the call before: the invalid id added none.
    EXPECT_EQ(logs().size(), 1u);
}

// Separates characters from bytes. The start has 10 characters and each round adds two letters in
// four bytes, so the loop stops at 5002 bytes after 1248 rounds; the whole answer has 2508
// characters in 5004 bytes. Cutting at 2000 bytes would leave only about half the characters
// expected.
TEST_F(CheckoutConnTest, ALongAnswerIsKeptWholeAndItsMessageCutAt2000Characters) {
    std::string longa = R"({"texto":")";
    while (longa.size() < 5000) longa += "çã";
    longa += "\"}";
    console.reply({200, longa});
    ASSERT_EQ(request("I").texto, "OK");
    const LinhaLog log = logs().back();
    EXPECT_EQ(log.retorno, longa);
    // QString counts UTF-16 units, and each of these letters takes one, so its size is the number
    // of characters.
    ASSERT_EQ(QString::fromStdString(log.mensagem).size(), 2000);
    // The kept message is the beginning of the answer, with no letter split at the cut.
    EXPECT_EQ(longa.rfind(log.mensagem, 0), 0u);
}

// Looks resources up by API id and name. Letter case in the name and blanks around the id do not
// matter. A name without a row is returned unchanged as the service name, and 9202 finds nothing
// because it is a resource's id, not an API's.
TEST_F(CheckoutConnTest, ResourcesOfTheApiById) {
    TMarvolenCheckoutConn conn;
    struct Caso {
        const char* id;
        const char* recurso;
        bool habilitado;
        const char* servico;
    } casos[] = {{"9201", "linkpagamento", true, "links"}, {" 9201 ", "CONSULTA", true, "orders"},
                 {"9201", "Outro", false, "Outro"},        {"9202", "LinkPagamento", false, "LinkPagamento"}};
    for (const Caso& c : casos) {
        EXPECT_EQ(conn.RecursoHabilitado(c.id, c.recurso), c.habilitado) << c.id << c.recurso;
        EXPECT_EQ(conn.RetornaNomeServico(c.id, c.recurso), c.servico) << c.id << c.recurso;
    }
    // These two methods throw on an id that is not a whole number, whereas RequestJson turns such
    // an id into an error JSON.
    EXPECT_THROW(conn.RetornaNomeServico("92.01", "LinkPagamento"), std::invalid_argument);
    EXPECT_THROW(conn.RecursoHabilitado("", "LinkPagamento"), std::invalid_argument);
    // The resource rows are written again here, so the missing URL alone makes the resource count
    // as not enabled.
    configurar("", "checkout", kSenha);
    EXPECT_FALSE(conn.RecursoHabilitado("9201", "LinkPagamento")) << "an API without URL";
}

// Blanks the server in the shared connection's parameters. The change outlives this test, but the
// next SetUp of a fixture that starts through iniciaTesteConexaoPropria sets the value again.
TEST_F(CheckoutConnTest, WithoutTheSessionParametersTheConnectionFailsClearly) {
    bancoIntegracoes().Params().setValues("SERVER NAME", "");
    TMarvolenCheckoutConn conn;
    // A try block in place of a throw check, because the text of the exception is compared too;
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        conn.Conexao();
        ADD_FAILURE() << "connected";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Não foi possível conectar ao banco de dados.");
    }
    int status = 0;
    std::string retorno;
    // The same failure seen through RequestJson: it comes back as an error JSON instead of an
    // exception.
    EXPECT_EQ(conn.RequestJson("9201", "I", "links", "LinkPagamento", "321", corpo(), "", status, retorno, "I",
                               TAutenticacao::BASIC, false, false),
              TConexao::RetornaErroJson("Não foi possível conectar ao banco de dados."));
    EXPECT_EQ(console.requestCount(), 0u);
}
