#include <gtest/gtest.h>

#include "frame/u_conexao.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_database.h"

#include <cstdlib>

using namespace orbek;
using test::LoopbackServer;
using test::ScriptedReply;

// Named, not anonymous: in a unity batch a fixture of internal linkage draws a warning.
namespace net_conexao_test {}
using namespace net_conexao_test;
namespace net_conexao_test {

std::string envOr(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

const char* const kRespostaOk = R"({"status":"OK","message":""})";
const char* const kServico = "webhook/ordemcompra";

struct LogRow {
    double id = 0;
    std::string identificador, chave, situacao, envio, retorno, mensagem, timestamp;
    int resolve = -1;
    double idResolve = 0;
};

// The shared connection "Data_Base" on this executable's database, and the console rows of one
// API whose URL points at a loopback server.
class Conexao : public ::testing::Test {
protected:
    void SetUp() override {
        // The loopback console speaks plain http: its login may go there (a named loopback host).
        net::Settings http = net::defaultSettings();
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        net::setDefaultSettings(http);
        shared = std::make_unique<db::Database>(db::kDataBaseAlias);
        shared->connect(test::connectionString());
        // The hand-shake's parameters: the integration connection logs in as a plant user.
        const auto& s = test::dbSettings();
        shared->Params().setValues("SERVER NAME", "host=" + s.host + " port=" + s.port + " dbname=" + test::databaseName());
        shared->Params().setValues("USER NAME", envOr("ORBEK_BUYER_USER", "COMPRADOR"));
        shared->Params().setValues("PASSWORD", envOr("ORBEK_BUYER_PASSWORD", "comprador"));
        exec("delete from orbek_mat.integracao_log");
        exec("delete from orbek_mat.integracao_recurso");
        exec("delete from orbek_mat.integracao_api");
        configure(server.baseUrl() + "/");
    }
    void TearDown() override { shared.reset(); }

    void exec(const std::string& sql) { shared->execute(sql); }

    void configure(const std::string& url, const std::string& usuario = " integrador ",
                   const std::string& senha = " s3cr3t0 ") {
        exec("delete from orbek_mat.integracao_log");
        exec("delete from orbek_mat.integracao_recurso");
        exec("delete from orbek_mat.integracao_api");
        db::Query q(*shared);
        q.SQL().setText(
            "insert into orbek_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)\n"
            "values (1, 'Console ERP', :url, :usuario, :senha)");
        q.ParamByName("url").setAsString(url);
        q.ParamByName("usuario").setAsString(usuario);
        q.ParamByName("senha").setAsString(senha);
        q.ExecSQL();
        exec("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
             " stored_procedure) values (10, 1, 'OrdemCompraAnimais', 'webhook/ordemcompra')");
    }

    std::vector<LogRow> logRows() {
        db::Query q(*shared);
        q.SQL().setText(
            "select id_integracao_log, identificador, chave, situacao, json_envio, json_retorno,"
            "       mensagem_retorno, resolve_integracao, id_resolve_integracao, timestamp_log"
            "  from orbek_mat.integracao_log order by id_integracao_log");
        q.Open();
        std::vector<LogRow> rows;
        for (q.First(); !q.Eof(); q.Next())
            rows.push_back({q["id_integracao_log"].asFloat(), q["identificador"].asString(), q["chave"].asString(),
                            q["situacao"].asString(), q["json_envio"].asString(), q["json_retorno"].asString(),
                            q["mensagem_retorno"].asString(), q["timestamp_log"].asString(),
                            q["resolve_integracao"].asInteger(), q["id_resolve_integracao"].asFloat()});
        return rows;
    }

    std::pair<std::string, std::string> lastExchange() {
        db::Query q(*shared);
        q.SQL().setText("select ponteiro_integracao, ultima_mensagem from orbek_mat.integracao_recurso"
                        " where id_integracao_recurso = 10");
        q.Open();
        return {q["ponteiro_integracao"].asString(), q["ultima_mensagem"].asString()};
    }

    static net::Json envelope(const std::string& op = "I", const std::string& id = "123") {
        net::Json e = TConexao::RetornaHeadJson("OrdemCompraAnimais", TConexao::RetornaOperacao(op), id);
        e["dados"] = {{"numero", 77}, {"fornecedor", "João"}};
        return e;
    }

    // RequestJson through a new TConexao; the exception text, when one is raised, in `raised`.
    std::string post(int& status, std::string& raised, const std::string& retorno = "N",
                     const std::string& op = "I", const std::string& servico = kServico,
                     const net::Settings* settings = nullptr) {
        TConexao conexao;
        if (settings) conexao.setHttpSettings(*settings);
        raised.clear();
        try {
            return conexao.RequestJson("console erp", op, servico, "123", envelope(op), status, op, retorno);
        } catch (const EConexao& e) {
            raised = e.what();
            return {};
        }
    }

    LoopbackServer server;
    std::unique_ptr<db::Database> shared;
};

}  // namespace

TEST_F(Conexao, EnvelopeKeysTypesAndOrder) {
    EXPECT_EQ(envelope("I").dump(),
              R"({"documento":"OrdemCompraAnimais","operacao":"insert","id_integracao":123,)"
              R"("dados":{"numero":77,"fornecedor":"João"}})");
    struct {
        const char* letter;
        const char* word;
        int tipo;
    } letters[] = {{"I", "insert", 0}, {"U", "update", 1}, {"G", "update", 2}, {"D", "delete", 3},
                   {"P", "update", 4}, {"X", "update", 4}, {"", "update", 4}, {"Delete", "delete", 3}};
    for (const auto& l : letters) {
        EXPECT_EQ(TConexao::RetornaOperacao(l.letter), l.word) << l.letter;
        EXPECT_EQ(TConexao::TipoOperacao(l.letter), l.tipo) << l.letter;
    }
    // The operation is taken as given; the key is a number, never quoted.
    EXPECT_EQ(TConexao::RetornaHeadJson("D", "qualquer", " 0042 ").dump(),
              R"({"documento":"D","operacao":"qualquer","id_integracao":42})");
    EXPECT_THROW(TConexao::RetornaHeadJson("D", "insert", "12a"), EConexao);
    EXPECT_THROW(TConexao::RetornaHeadJson("D", "insert", ""), EConexao);
    EXPECT_EQ(TConexao::RetornaErroJson("Falhou \"x\""),
              R"({"errorCode":"404","status":"Erro","message":"Falhou \"x\""})");
}

TEST_F(Conexao, SuccessfulPostSendsTheDocumentAndLogsWithoutCredentials) {
    server.reply({200, kRespostaOk});
    int status = 0;
    std::string raised;
    EXPECT_EQ(post(status, raised), "OK");
    EXPECT_EQ(raised, "");
    EXPECT_EQ(status, 200);

    ASSERT_EQ(server.requestCount(), 1u);
    auto r = server.requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/webhook/ordemcompra") << "one slash between URL and service";
    EXPECT_EQ(r.body, envelope().dump());
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("Authorization"), "Basic aW50ZWdyYWRvcjpzM2NyM3Qw");  // integrador:s3cr3t0, trimmed
    EXPECT_EQ(r.header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(r.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");

    auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].identificador, "INCLUSÃO");
    EXPECT_EQ(rows[0].chave, "123");
    EXPECT_EQ(rows[0].situacao, "Integração Concluida");
    EXPECT_EQ(rows[0].resolve, 0);
    EXPECT_EQ(rows[0].envio, envelope().dump());
    EXPECT_EQ(rows[0].retorno, kRespostaOk);
    EXPECT_EQ(rows[0].mensagem, kRespostaOk);
    EXPECT_EQ(rows[0].timestamp.size(), 19u) << rows[0].timestamp;  // dd/mm/yyyy hh:nn:ss
    for (const auto& text : {rows[0].envio, rows[0].retorno, rows[0].mensagem}) {
        EXPECT_EQ(text.find("s3cr3t0"), std::string::npos);
        EXPECT_EQ(text.find("aW50ZWdyYWRvcjpzM2NyM3Qw"), std::string::npos);
    }
    auto [ponteiro, ultima] = lastExchange();
    EXPECT_EQ(ponteiro, rows[0].timestamp);
    EXPECT_EQ(ultima, "Integração OK");
}

TEST_F(Conexao, EachReplyAndFailureClassIsAnsweredAndLogged) {
    struct Case {
        const char* what;
        ScriptedReply reply;
        std::string retorno;   // AJsonRetorno
        std::string result;    // returned text (when nothing is raised)
        std::string raised;    // exception text (empty: none)
        int status;            // AStatusCode after the call
        std::vector<std::string> situacoes;  // log rows written, in order
        std::string logRetorno;  // json_retorno of the last row
    };
    const std::string foraDoPadrao =
        "Atenção Json fora do padrão esperado pelo Marvolen ERP! Campos esperados: status e message, por favor verifique!";
    const std::string nested = R"({"data":{"status":"X","message":"y"}})";
    std::vector<Case> cases = {
        {"403 without body", {403, ""}, "N", TConexao::RetornaErroJson("403 : Permissão negada"), "", 403,
         {"Integração Pendente (Cliente)"}, TConexao::RetornaErroJson("403 : Permissão negada")},
        {"403 with body", {403, "proibido"}, "N", "proibido", "", 403, {"Integração Pendente (Cliente)"}, "proibido"},
        {"server error", {500, R"({"erro":"x"})"}, "N", R"({"erro":"x"})", "", 500,
         {"Integração Pendente (Servidor)"}, R"({"erro":"x"})"},
        {"redirect not followed", {302, "", "text/plain", {{"Location", "/outro"}}}, "N", "", "", 302,
         {"Integração Pendente (Cliente)"}, ""},
        {"status outside the table", {450, "?"}, "N", "?", "", 450, {"ERRO DESCONHECIDO"}, "?"},
        {"empty reply", {200, ""}, "N", "", foraDoPadrao, 200, {"Integração Pendente (Cliente)"},
         TConexao::RetornaErroJson(foraDoPadrao)},
        {"reply without the keys", {200, R"({"ok":1})"}, "N", "", foraDoPadrao, 200,
         {"Integração Pendente (Cliente)"}, R"({"ok":1})"},
        {"status not OK under mensagem", {200, R"({"status":"ERRO","mensagem":"Fornecedor inexistente"})"}, "N", "",
         "Fornecedor inexistente", 200, {"Integração Concluida", "Integração Pendente (Cliente)"},
         TConexao::RetornaErroJson("Fornecedor inexistente")},
        {"nested keys returned unchanged", {200, nested}, "N", nested, "", 200, {"Integração Concluida"}, nested},
        {"reply returned as it came", {201, R"({"status":"ERRO","message":"m"})"}, "S",
         R"({"status":"ERRO","message":"m"})", "", 201, {"Integração Concluida"}, R"({"status":"ERRO","message":"m"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("delete from orbek_mat.integracao_log");
        server.clearRequests();
        server.reply(c.reply);
        int status = -1;
        std::string raised;
        const std::string result = post(status, raised, c.retorno);
        EXPECT_EQ(raised, c.raised);
        if (c.raised.empty()) {
            EXPECT_EQ(result, c.result);
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(server.requestCount(), 1u);
        auto rows = logRows();
        ASSERT_EQ(rows.size(), c.situacoes.size());
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].situacao, c.situacoes[i]);
        EXPECT_EQ(rows.back().retorno, c.logRetorno);
        EXPECT_EQ(rows.back().resolve, c.situacoes.back() == "Integração Concluida" ? 0 : 1);
    }
}

TEST_F(Conexao, UnreachableServersAreLoggedAndRaised) {
    // Nothing listens: the refused connection has its own outcome.
    configure("http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()));
    int status = -1;
    std::string raised;
    post(status, raised);
    EXPECT_NE(raised.find("Conexão recusada"), std::string::npos) << raised;
    EXPECT_EQ(status, -1) << "no status when nothing answered";
    auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].situacao, "Conexão Recusada (Servidor não está online)");
    EXPECT_EQ(rows[0].resolve, 1);
    EXPECT_EQ(rows[0].retorno, TConexao::RetornaErroJson(raised));
    EXPECT_EQ(lastExchange().second, "Não Houve Integração");

    // A server that does not answer in time.
    configure(server.baseUrl());
    server.reply({200, kRespostaOk, "application/json", {}, std::chrono::milliseconds(10'000)});
    net::Settings quick = net::defaultSettings();
    quick.totalTimeoutMs = 300;
    post(status, raised, "N", "I", kServico, &quick);
    EXPECT_NE(raised.find("Tempo esgotado"), std::string::npos) << raised;
    rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].situacao, "Integração Pendente (Cliente)");

    // A TLS server whose certificate the workstation does not trust: refused before sending.
    test::TestCertificateAuthority untrusted;
    LoopbackServer tls(untrusted.issue());
    tls.reply({200, kRespostaOk});
    configure(tls.baseUrl());
    post(status, raised);
    EXPECT_NE(raised.find("não é confiável"), std::string::npos) << raised;
    EXPECT_EQ(tls.requestCount(), 0u);
    rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].situacao, "Integração Pendente (Cliente)");

    // Trusting that authority, the same server is reached.
    net::Settings trusting;
    trusting.caBundleFile = untrusted.caFile();
    EXPECT_EQ(post(status, raised, "N", "I", kServico, &trusting), "OK");
    EXPECT_EQ(tls.requestCount(), 1u);
}

// A console configured without a login is reached over plain http to a host the settings do not
// name, and no Authorization header goes with the post.
TEST_F(Conexao, AConsoleWithoutCredentialsIsReachedWithoutAuthorization) {
    net::Settings semHostsNomeados = net::defaultSettings();
    semHostsNomeados.plainHttpCredentialHosts.clear();
    for (const std::string vazio : {"", "   "}) {
        configure(server.baseUrl() + "/api", vazio, vazio);
        server.reply({200, kRespostaOk});
        int status = 0;
        std::string raised;
        EXPECT_EQ(post(status, raised, "N", "I", kServico, &semHostsNomeados), "OK") << raised;
        const auto seen = server.requests();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().path, "/api/webhook/ordemcompra");
        EXPECT_FALSE(seen.back().hasHeader("Authorization"));
    }
}

// A login written into the console's URL, whose password holds "/", "#" or "?", reaches neither
// the raised message nor the log row.
TEST_F(Conexao, CredentialsInTheConsoleUrlStayOutOfMessagesAndLog) {
    const std::string porta = std::to_string(test::closedLoopbackPort());
    for (const std::string& url : std::vector<std::string>{"http://hxuser:AB/URLPW-4@exa mple.com/api", "http://hxuser:AB#UR#PW-4@exa mple.com/api",
                                  "http://hxuser:AB?PW?-4@exa mple.com/api", "http://hxuser:AB/URLPW-4@127.0.0.1:" + porta + "/api",
                                  "http://hxuser:AB?PW?-4@127.0.0.1:" + porta + "/api"}) {
        configure(url, "", "");
        int status = 0;
        std::string raised;
        post(status, raised);
        EXPECT_FALSE(raised.empty()) << url;
        const auto rows = logRows();
        ASSERT_EQ(rows.size(), 1u) << url;
        for (const std::string& texto : {raised, rows[0].retorno, rows[0].mensagem, rows[0].situacao})
            for (const char* segredo : {"hxuser", "URLPW", "UR#", "PW?"})
                EXPECT_EQ(texto.find(segredo), std::string::npos) << url << " -> " << texto;
    }
}

TEST_F(Conexao, PendingEntriesAreResolvedByTheNextExchange) {
    exec("update orbek_mat.integracao_recurso set ponteiro_integracao = null, ultima_mensagem = null");
    server.reply({500, "falha"});
    int status = 0;
    std::string raised;
    post(status, raised);
    // Mark the resource so that a later update of it would show.
    EXPECT_EQ(lastExchange().second, "Integração com pendências");
    exec("update orbek_mat.integracao_recurso set ponteiro_integracao = 'marca', ultima_mensagem = 'marca'");
    post(status, raised);
    post(status, raised);

    auto rows = logRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].resolve, 0);
    EXPECT_EQ(rows[0].idResolve, rows[1].id);
    EXPECT_EQ(rows[1].resolve, 0);
    EXPECT_EQ(rows[1].idResolve, rows[2].id);
    EXPECT_EQ(rows[2].resolve, 1);
    EXPECT_EQ(rows[2].idResolve, 0);
    EXPECT_EQ(lastExchange(), std::make_pair(std::string("marca"), std::string("marca")));

    // Another operation on the same document is a separate chain.
    server.reply({200, kRespostaOk});
    EXPECT_EQ(post(status, raised, "N", "U"), "OK");
    EXPECT_EQ(logRows()[2].resolve, 1);
    EXPECT_EQ(lastExchange().second, "Integração OK") << "the first exchange of its chain";
    exec("update orbek_mat.integracao_recurso set ponteiro_integracao = 'marca', ultima_mensagem = 'marca'");

    // A success of the same operation resolves the pending entry and leaves the resource row alone.
    EXPECT_EQ(post(status, raised), "OK");
    rows = logRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].resolve, 0);
    EXPECT_EQ(rows[2].idResolve, rows[4].id);
    EXPECT_EQ(rows[4].situacao, "Integração Concluida");
    EXPECT_EQ(lastExchange(), std::make_pair(std::string("marca"), std::string("marca")));
}

TEST_F(Conexao, LogStaysWhenTheUsersActionIsRolledBack) {
    server.reply({200, R"({"status":"ERRO","message":"recusado"})"});
    shared->StartTransaction();
    exec("update orbek.config_orbek set ativa_log_auditoria = 99");
    int status = 0;
    std::string raised;
    post(status, raised);
    EXPECT_EQ(raised, "recusado");
    shared->Rollback();
    EXPECT_EQ(logRows().size(), 2u);
}

TEST_F(Conexao, ResourceLookupsAndUnconfiguredApis) {
    exec("insert into orbek_mat.integracao_api (id_integracao_api, nome, url) values (2, 'PREFIXO_WEBHOOK', '" +
         server.baseUrl() + "'), (3, 'SEM_URL', null), (4, 'URL_VAZIA', '')");
    exec("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
         " stored_procedure) values (20, 2, 'Reclassificacao', 'wh/reclass'), (30, 3, 'Outro', 'wh/outro'),"
         " (40, 4, 'Vazio', 'wh/vazio')");
    TConexao conexao;
    EXPECT_TRUE(conexao.RecursoHabilitado("erp", "ordemcompraanimais"));
    EXPECT_TRUE(conexao.RecursoHabilitado("webhook", "RECLASSIFICACAO"));
    EXPECT_FALSE(conexao.RecursoHabilitado("console erp", "Reclassificacao"));
    EXPECT_FALSE(conexao.RecursoHabilitado("SEM_URL", "Outro"));
    EXPECT_FALSE(conexao.RecursoHabilitado("URL_VAZIA", "Vazio")) << "an empty URL is no URL";
    EXPECT_EQ(conexao.RetornaNomeServico("Console", "OrdemCompraAnimais"), "webhook/ordemcompra");
    EXPECT_EQ(conexao.RetornaNomeServico("Console", "Nada"), "Nada");

    // The name only contains the requested one: enabled, but the request needs the exact name.
    int status = 77;
    EXPECT_EQ(conexao.RequestJson("WEBHOOK", "I", "wh/reclass", "5", envelope(), status, "I", "N"),
              TConexao::RetornaErroJson("URL API não informado."));
    EXPECT_EQ(conexao.RequestJson("SEM_URL", "I", "wh/outro", "5", envelope(), status, "I", "N"),
              TConexao::RetornaErroJson("URL API não informado."));
    EXPECT_EQ(status, 77);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(logRows().empty());

    // A service path of no resource: the exchange happens, nothing is logged.
    server.reply({200, kRespostaOk});
    EXPECT_EQ(conexao.RequestJson("Console ERP", "U", "outro/caminho", "5", envelope(), status, "U", "N"), "OK");
    EXPECT_EQ(server.requests().at(0).method, "PUT");
    EXPECT_EQ(server.requests().at(0).path, "/outro/caminho");
    EXPECT_TRUE(logRows().empty());
}

TEST_F(Conexao, LettersWithoutAMethodSendNothing) {
    server.reply({200, kRespostaOk});
    for (const std::string letter : {"G", "P"}) {
        exec("delete from orbek_mat.integracao_log");
        int status = -1;
        std::string raised;
        post(status, raised, "N", letter);
        EXPECT_NE(raised.find("Json fora do padrão"), std::string::npos);
        EXPECT_EQ(status, -1);
        auto rows = logRows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].identificador, letter == "G" ? "CONSULTA" : "PATCH");
        EXPECT_EQ(rows[0].situacao, "Integração Pendente (Cliente)");
    }
    EXPECT_EQ(server.requestCount(), 0u);

    server.reply({200, kRespostaOk});
    int status = 0;
    std::string raised;
    post(status, raised, "N", "D");
    EXPECT_EQ(server.requests().at(0).method, "DELETE");
    EXPECT_EQ(server.requests().at(0).body, envelope("D").dump());
    EXPECT_EQ(logRows().back().identificador, "EXCLUSÃO");
}

TEST_F(Conexao, MissingLogSequenceIsNamed) {
    exec("alter sequence orbek_mat.sq_integracao_log rename to sq_integracao_log_fora");
    server.reply({200, kRespostaOk});
    int status = 0;
    std::string raised;
    post(status, raised);
    exec("alter sequence orbek_mat.sq_integracao_log_fora rename to sq_integracao_log");
    EXPECT_EQ(raised, "Sequence orbek_mat.sq_integracao_log não existe!");
}

TEST_F(Conexao, ConnectionParametersComeFromTheHandshake) {
    const std::string user = shared->Params().Values("USER NAME");
    shared->Params().Clear();
    try {
        TConexao semParametros;
        FAIL() << "connected without parameters";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Parâmetros de conexão da integração não informados"), std::string::npos);
    }
    const auto& s = test::dbSettings();
    shared->Params().setValues("SERVER NAME", "host=" + s.host + " port=" + s.port + " dbname=" + test::databaseName());
    shared->Params().setValues("USER NAME", user);
    shared->Params().setValues("PASSWORD", "errada");
    try {
        TConexao recusada;
        FAIL() << "connected with a wrong password";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).find("errada"), std::string::npos) << "password shown: " << e.what();
    }
}
