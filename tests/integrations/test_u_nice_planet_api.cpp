// The monitoring-platform client against a loopback platform: authentication and its masked log,
// the registration family, the monitoring request (new and query) and its failures.
#include "integrations/monitoringplatform/u_nice_planet_api.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"
#include "platform/ui/messages.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;

namespace {

// Written to the configuration row by configurar and expected in clear in the authentication body;
// the log checks fail if it turns up there.
constexpr const char* kSenhaPlataforma = "S3nh@Plataforma";
// Handed out by the fake /api/auth and expected back in the X-Token header of the registration
// call.
constexpr const char* kToken = "tok-ABC-123";

db::Database& npBanco() { return bancoIntegracoes(); }

// The field order must follow the column order of the select in logs(), because the rows are
// filled by position.
struct LinhaLog {
    std::string chave, identificador, situacao, envio, retorno, mensagem;
};

// Each test runs inside one database transaction that TearDown rolls back, so the fixture rows and
// the log entries do not outlast it. The client is given the same connection and therefore sees
// rows that were not committed.
struct NicePlanetTest : ::testing::Test {
    LoopbackServer plataforma;
    // Copied when the fixture is constructed, before SetUp installs its own settings; TearDown
    // puts this copy back because the defaults are shared by the process.
    net::Settings httpAntes = net::defaultSettings();

    void SetUp() override {
        // The loopback platform speaks plain http: credentials may go to it only because the
        // settings name it.
        net::Settings http = httpAntes;
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        net::setDefaultSettings(http);
        // An earlier test may have left a transaction open; it is closed first so that this test
        // starts its own.
        if (npBanco().InTransaction()) npBanco().Rollback();
        npBanco().StartTransaction();
        // Called after StartTransaction, so that its deletes and its update are undone as well.
        configurar(plataforma.baseUrl());
        npBanco().execute("insert into orbek_ven.entidade (id_entidade, nome) values (99101, 'PECUARISTA TESTE')");
        npBanco().execute("insert into orbek_pec.pecuarista (id_entidade, id_integracao) values (99101, '501')");
        // 99101 has the platform ids 601 and 701, while 99102 has nulls. The second serves the
        // cases in which a property unknown to the platform must be refused.
        npBanco().execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao,"
                          " numero_car, codigo_fazenda_integracao, id_integracao_vinculo)"
                          " values (99101, 99101, 'FAZENDA TESTE', 'MT-123', '601', '701'),"
                          " (99102, 99101, 'FAZENDA SEM IDS', 'MT-999', null, null)");
        // The default authentication answer. A test that needs another one calls replyTo again for
        // the same method and path.
        plataforma.replyTo("POST", "/api/auth", {200, std::string(R"({"X-Token":")") + kToken + "\"}"});
    }
    void TearDown() override {
        if (npBanco().InTransaction()) npBanco().Rollback();
        net::setDefaultSettings(httpAntes);
    }
    // Can be called again in the middle of a test to move the platform to another address. It
    // clears the old rows from the log up to the api row, so logs() afterwards holds just what was
    // written under the new address.
    void configurar(const std::string& url) {
        npBanco().execute("delete from orbek_mat.integracao_log where id_integracao_recurso between 9101 and 9199");
        npBanco().execute("delete from orbek_mat.integracao_recurso where id_integracao_api = 9101");
        npBanco().execute("delete from orbek_mat.integracao_api where id_integracao_api = 9101");
        npBanco().execute("insert into orbek_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio)"
                          " values (9101, 'SMGEO', $1, 'compras@planta', $2, 'planta')",
                          {url, kSenhaPlataforma});
        // Resource names and the path of each, which is kept in the stored_procedure column. The
        // new request and its query share a path but have separate rows, so one can be removed
        // without the other.
        const std::vector<std::pair<const char*, const char*>> recursos = {
            {"autenticacao", "/api/auth"}, {"solicitacao", "/api/solicitacao"},
            {"solicitacao_consulta", "/api/solicitacao"}, {"monitoramento", "/api/monitoramento"},
            {"pecuarista_novo", "/api/pecuarista"}, {"propriedade_files_novo", "/api/propriedade/files"},
            {"nfe_editar", "/api/nfe"}};
        // Ids are handed out in list order, here 9101 to 9107. They must stay within 9101 to 9199,
        // the range whose log rows are deleted above.
        int id = 9101;
        for (const auto& [nome, caminho] : recursos)
            npBanco().execute("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api,"
                              " nome_recurso, stored_procedure) values ($1, 9101, $2, $3)",
                              {id++, nome, caminho});
        // Points the purchase parameters at this api. There is no where clause, so it changes each
        // row of the table, and the rollback restores them.
        npBanco().execute("update orbek_pec.parametro_ordem_compra_gado set niceplanet_id_api = 9101");
    }
    // Ordered by id, so front() is the oldest entry and back() the newest. Nulls are read as empty
    // text.
    std::vector<LinhaLog> logs() {
        db::Result r = npBanco().execute(
            "select coalesce(chave, ''), coalesce(identificador, ''), coalesce(situacao, ''), coalesce(json_envio, ''),"
            " coalesce(json_retorno, ''), coalesce(mensagem_retorno, '') from orbek_mat.integracao_log l"
            " join orbek_mat.integracao_recurso r using (id_integracao_recurso)"
            " where r.id_integracao_api = 9101 order by id_integracao_log");
        std::vector<LinhaLog> v;
        // PQgetvalue returns pointers into the result; the std::string fields copy the text, so
        // the vector stays valid after r is gone.
        for (int i = 0; i < PQntuples(r.get()); ++i)
            v.push_back({PQgetvalue(r.get(), i, 0), PQgetvalue(r.get(), i, 1), PQgetvalue(r.get(), i, 2),
                         PQgetvalue(r.get(), i, 3), PQgetvalue(r.get(), i, 4), PQgetvalue(r.get(), i, 5)});
        return v;
    }
    // Counts by prefix: "/api/solicitacao" also matches "/api/solicitacao/123".
    size_t pedidosA(const std::string& caminho) {
        size_t n = 0;
        for (const auto& r : plataforma.requests())
            if (r.path.rfind(caminho, 0) == 0) ++n;
        return n;
    }
    // The empty fourth argument asks for a new request; the query tests pass a request number
    // there. Tests that expect a message dialog call obterMonitoramento themselves with true in
    // place of false.
    TMonitoramento novo(tNicePlanetAPI& c, double propriedade = 99101) {
        return c.obterMonitoramento("MT-123", "U01", 9001, "", false, "1", "Urgente", propriedade);
    }
};

TEST_F(NicePlanetTest, AuthenticationLogMasksPasswordAndTokenAndRegistrationReadsKnownRecord) {
    tNicePlanetAPI cliente(npBanco());
    // The answer says error true yet brings a record in dados. This counts as success: the id is
    // taken from the first record and the log says "Executada".
    plataforma.replyTo("POST", "/api/pecuarista", {200, R"({"error": true, "dados": [{"id": "77", "status": "A"}]})"});
    std::string retorno;
    const TPecuarista p = cliente.inserirPecuarista("42", R"({"nome":"JOAO"})", retorno);
    EXPECT_EQ(p.idPecuarista, "77");
    EXPECT_EQ(p.status, "A");

    const auto pedidos = plataforma.requests();
    // A single call causes two requests: the client authenticates by itself, then sends the
    // registration with the token it received.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(net::Json::parse(pedidos[0].body)["senha"], kSenhaPlataforma);  // over the named loopback only
    EXPECT_EQ(pedidos[1].header("X-Token"), kToken);
    EXPECT_EQ(pedidos[1].body, R"({"nome":"JOAO"})");

    const auto l = logs();
    // One row for each request, in sending order. Both carry the key "PEC 42"; the identifier
    // tells them apart, "PEC - 42" for the authentication and "Pecuarista - 42" for the
    // registration.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].chave, "PEC 42");
    EXPECT_EQ(l[0].identificador, "PEC - 42");
    EXPECT_EQ(l[0].situacao, "Executada");
    EXPECT_EQ(l[0].envio.find(kSenhaPlataforma), std::string::npos);
    EXPECT_EQ(l[0].retorno.find(kToken), std::string::npos);
    // The key names must survive: just the values are masked, so the log still shows which fields
    // were exchanged.
    EXPECT_NE(l[0].envio.find("\"senha\""), std::string::npos);
    EXPECT_NE(l[0].retorno.find("\"X-Token\""), std::string::npos);
    EXPECT_EQ(l[1].chave, "PEC 42");
    EXPECT_EQ(l[1].identificador, "Pecuarista - 42");
    EXPECT_EQ(l[1].situacao, "Executada");
    EXPECT_EQ(l[1].mensagem, "Operação realizada com sucesso!");
    for (const auto& x : l) EXPECT_EQ((x.envio + x.retorno + x.mensagem).find(kToken), std::string::npos);
}

TEST_F(NicePlanetTest, RegistrationAnswerKinds) {
    tNicePlanetAPI cliente(npBanco());
    std::string retorno;
    // A file url that keeps its backslashes after parsing loses them.
    plataforma.replyTo("POST", "/api/propriedade/files", {200, R"({"insert_id": 5, "url": "a\\/b.pdf"})"});
    const TArquivo a = cliente.inserirArquivoPropriedade("8", R"({"descricao":"CAR","file":"/nao/existe.pdf"})", retorno);
    // insert_id arrives as the number 5 and is kept as text.
    EXPECT_EQ(a.idArquivo, "5");
    // In the JSON text the url is a\\/b.pdf, which parses to a\/b.pdf; removing the remaining
    // backslash gives a/b.pdf.
    EXPECT_EQ(a.url, "a/b.pdf");
    // This registration leaves as multipart instead of a plain JSON body. The comparison stops at
    // "boundary=", leaving the boundary itself open.
    EXPECT_EQ(plataforma.requests().back().header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);

    // A registration error, an HTTP error and an empty body are failures with the id emptied.
    plataforma.replyTo("POST", "/api/pecuarista", {200, R"({"error": true, "message": "CPF duplicado"})"});
    // Again error true, but with no dados: now it is a failure, the id is empty and status carries
    // the platform's message.
    TPecuarista p = cliente.inserirPecuarista("42", R"({"nome":"JOAO"})", retorno);
    EXPECT_TRUE(p.idPecuarista.empty());
    EXPECT_EQ(p.status, "CPF duplicado");
    plataforma.replyTo("POST", "/api/pecuarista", {500, R"({"message": "falha interna"})"});
    p = cliente.inserirPecuarista("42", R"({"nome":"JOAO"})", retorno);
    EXPECT_TRUE(p.idPecuarista.empty());
    // Built from the HTTP status and the message found in the body.
    EXPECT_EQ(p.status, "Erro HTTP 500 - falha interna");
    EXPECT_EQ(logs().back().situacao, "Falha");
    // With nothing to send, the text in retorno is an error object made by the client itself, in
    // the shape jsonErro gives.
    p = cliente.inserirPecuarista("42", "", retorno);
    EXPECT_EQ(p.status, "JSON de Envio está vazio.");
    EXPECT_EQ(retorno, jsonErro("JSON de Envio está vazio."));

    // The editing kind keeps the key passed in; the NF-e answer is cut after its last brace.
    plataforma.replyTo("PUT", "/api/nfe", {200, R"({"error": false}garbage)"});
    // The answer contains no id, so the 31 in idNFe can come from nowhere but the argument.
    const nice_planet::TNFe n = cliente.alterarNFe("31", R"({"chave":"x"})", retorno);
    EXPECT_EQ(n.idNFe, "31");
    EXPECT_EQ(retorno, R"({"error": false})");
}

TEST_F(NicePlanetTest, NewRequestSendsKeysInOrderAndReadsTheAnswer) {
    tNicePlanetAPI cliente(npBanco());
    plataforma.replyTo("POST", "/api/solicitacao",
                       {200, R"({"insert_id": 123, "status_solicitacao": "1", "status": "OK",)"
                             R"( "data_solicitacao": "2024-03-05 14:07:09", "data_conclusao": ""})"});
    const TMonitoramento m = novo(cliente);
    EXPECT_EQ(m.idSolicitacao, "123");
    EXPECT_EQ(m.status_solicitacao, "1");
    // The platform's code is translated: "1" reads "Em Análise" here, and "2" reads "Respondida"
    // in the query test.
    EXPECT_EQ(m.status_solicitacao_descricao, "Em Análise");
    EXPECT_EQ(m.status_servico, "OK");
    EXPECT_EQ(m.data_solicitacao.serial(), db::DateTime::fromParts(2024, 3, 5, 14, 7, 9).serial());
    // An empty date is accepted and gives serial 0 instead of a failure.
    EXPECT_EQ(m.data_conclusao.serial(), 0.0);

    const auto pedido = plataforma.requests().back();
    // The whole body is compared as text, so the order of the keys matters. 501 and 601 are the
    // platform's ids for the rancher and the property; the local id 99101 does not appear.
    EXPECT_EQ(pedido.body, R"({"pecuarista":"501","propriedade":"601","unidade_origem":"U01","prioridade":"1",)"
                           R"("observacoes":"Urgente"})");
    const auto l = logs().back();
    // Once the platform has assigned a number, the log key uses it. A request that fails keeps the
    // key of the order, "OC 9001", as the next test shows.
    EXPECT_EQ(l.chave, "idSolicitacao: 123");
    EXPECT_EQ(l.identificador, "Ordem Compra Gado - 9001");
    EXPECT_EQ(l.situacao, "Executada");
}

TEST_F(NicePlanetTest, NewRequestFailuresComeBackInStateThree) {
    struct Caso {
        const char* nome;
        double propriedade;
        ScriptedReply resposta;
        std::string texto;
    };
    // The "{}" of the first case is not used, since that request is not sent. In the second,
    // "erro" is no JSON with a message, so the text ends after the status code.
    const std::vector<Caso> casos = {
        {"no platform ids", 99102, {200, "{}"}, "Propriedade Rural não encontrado para este domínio!"},
        {"http 500", 99101, {500, "erro"}, "Erro HTTP 500"},
        {"platform error", 99101, {200, R"({"error": true, "message": "Propriedade sem CAR"})"}, "Propriedade sem CAR"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        plataforma.replyTo("POST", "/api/solicitacao", c.resposta);
        tNicePlanetAPI cliente(npBanco());
        // Has to exist before the call, to collect the dialog that the argument true brings up. A
        // new one for each case keeps the count at one.
        ui::ScriptedDialogs dialogos;
        const TMonitoramento m = cliente.obterMonitoramento("MT-123", "U01", 9001, "", true, "0", " ", c.propriedade);
        // Failures do not throw: the caller gets a record in state 3, monitoring status "0", no
        // request id, and the same reason in both smessage and status_servico.
        EXPECT_EQ(m.status_solicitacao, "3");
        EXPECT_EQ(m.status_monitoramento, "0");
        EXPECT_TRUE(m.idSolicitacao.empty());
        EXPECT_EQ(m.smessage, c.texto);
        EXPECT_EQ(m.status_servico, c.texto);
        ASSERT_EQ(dialogos.messages().size(), 1u);
        EXPECT_EQ(dialogos.messages().front().type, ui::MsgType::Warning);
        // The failure is logged even in the first case, where no monitoring request leaves the
        // client.
        const auto l = logs().back();
        EXPECT_EQ(l.situacao, "Falha");
        EXPECT_EQ(l.mensagem, c.texto);
        EXPECT_EQ(l.chave, "OC 9001");
    }
    EXPECT_EQ(pedidosA("/api/solicitacao"), 2u);  // the property without ids asked nothing
}

// An order whose main property is known to the platform: a request about a receiving property
// sends that property's id, and one the platform does not know asks nothing.
TEST_F(NicePlanetTest, ARequestAboutAReceivingPropertySendsThatPropertysId) {
    // A third property with its own platform id, 603, which differs from the 601 of the order's
    // main property, so the body shows which of the two was used.
    npBanco().execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao,"
                      " numero_car, codigo_fazenda_integracao, id_integracao_vinculo)"
                      " values (99103, 99101, 'FAZENDA RECEBIMENTO', 'MT-456', '603', '703')");
    // The order itself names property 99101, the one that must not be sent when 99103 is asked
    // for.
    npBanco().execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao,"
                      " id_entidade_proprietario, id_propriedade_rural, cabeca) values (9001, 1, 'PE', 99101, 99101, 10)");
    plataforma.replyTo("POST", "/api/solicitacao", {200, R"({"insert_id": 124, "status_solicitacao": "1"})"});
    tNicePlanetAPI cliente(npBanco());
    // Property 0 means none was given, so the main property of order 9001 is taken: 99101, with
    // platform id 601.
    EXPECT_EQ(cliente.listarPropriedadeOffline(9001, 0).idPropriedade, "601");
    EXPECT_EQ(novo(cliente, 99103).idSolicitacao, "124");
    EXPECT_NE(plataforma.requests().back().body.find(R"("propriedade":"603")"), std::string::npos)
        << plataforma.requests().back().body;
    // 99102 has no platform ids. The result must be empty with a reason and must not fall back to
    // the 601 of the order.
    const TPropriedade semIds = cliente.listarPropriedadeOffline(9001, 99102);
    EXPECT_TRUE(semIds.idPropriedade.empty());
    EXPECT_EQ(semIds.status, "Propriedade Rural não encontrado para este domínio!");
}

TEST_F(NicePlanetTest, RefusedConnectionAndUnconfiguredResourceAreFailures) {
    // Nothing listens: authentication fails, the request is in state 3.
    configurar("http://127.0.0.1:" + std::to_string(closedLoopbackPort()));
    {
        tNicePlanetAPI cliente(npBanco());
        const TMonitoramento m = novo(cliente);
        EXPECT_EQ(m.status_solicitacao, "3");
        EXPECT_FALSE(m.smessage.empty());
        EXPECT_TRUE(m.idSolicitacao.empty());
        // configurar emptied the log, so the first entry is this authentication. A refused
        // connection is recorded as "Falha na Execução", whereas an HTTP 500 answer to a
        // registration is recorded as "Falha".
        EXPECT_EQ(logs().front().situacao, "Falha na Execução");
    }
    // The request resource is missing: its own text, and nothing is sent to another address.
    configurar(plataforma.baseUrl());
    // Runs after configurar, which would insert the row again. solicitacao_consulta, with the same
    // path, stays in place and must not be used as a substitute.
    npBanco().execute("delete from orbek_mat.integracao_recurso where nome_recurso = 'solicitacao'");
    // Drops earlier requests so that the count at the end covers this client alone.
    plataforma.clearRequests();
    tNicePlanetAPI cliente(npBanco());
    const TMonitoramento m = novo(cliente);
    EXPECT_EQ(m.status_solicitacao, "3");
    EXPECT_EQ(m.smessage, "Recurso solicitacao não parametrizado na MarvolenAPI! Por farvor verifique");
    EXPECT_EQ(plataforma.requestCount(), 1u);  // the authentication only
}

// Neither the password nor the token goes over plain http to a host the settings do not name as a
// local one: the authentication is refused before anything is sent, and the refusal is logged.
TEST_F(NicePlanetTest, CredentialsOverPlainHttpAreRefused) {
    // locais becomes plainHttpCredentialHosts, the hosts to which the settings allow credentials
    // over plain http.
    struct Caso {
        std::string url;
        std::vector<std::string> locais;
    };
    // Both conditions must hold: the host is a local one and the settings name it. The first case
    // is named but not local; the other two are local but not named.
    const std::vector<Caso> casos = {
        {"http://plataforma.exemplo.com.br:" + std::to_string(closedLoopbackPort()), {"plataforma.exemplo.com.br"}},
        {plataforma.baseUrl(), {}},                 // loopback, but not named in the settings
        {plataforma.baseUrl(), {"10.0.0.5"}},       // the settings name another host
    };
    for (const Caso& c : casos) {
        configurar(c.url);
        plataforma.clearRequests();
        net::Settings http = httpAntes;
        http.plainHttpCredentialHosts = c.locais;
        tNicePlanetAPI cliente(npBanco(), http);
        const TAutenticacao a = cliente.autenticacao("PEC 1", "PEC - ");
        EXPECT_TRUE(a.token.empty()) << c.url;
        EXPECT_NE(a.smessage.find("não usa conexão segura (https)"), std::string::npos) << c.url << ": " << a.smessage;
        // Counts what reaches the loopback platform. The first case points to another host, so
        // there the message checked above is what shows the refusal.
        EXPECT_EQ(plataforma.requestCount(), 0u) << c.url;
        ASSERT_FALSE(logs().empty()) << c.url;
        EXPECT_EQ(logs().back().situacao, "Falha na Execução") << c.url;
        // The password stays out of the log even when the call was refused before being sent.
        EXPECT_EQ((logs().back().envio + logs().back().retorno).find(kSenhaPlataforma), std::string::npos) << c.url;
        // A monitoring request never goes out without the authentication either.
        const TMonitoramento m = novo(cliente);
        EXPECT_EQ(m.status_solicitacao, "3") << c.url;
        EXPECT_EQ(plataforma.requestCount(), 0u) << c.url;
    }
}

// An answer nested 100,000 levels deep, or cut short, is refused as no JSON: nothing crashes, and
// the log holds the token of a cut answer masked.
TEST_F(NicePlanetTest, DeepOrCutAnswersAreRefusedAndLoggedMasked) {
    // The brackets are balanced, 100,000 opening and 100,000 closing, so the refusal is due to the
    // depth and not to broken syntax.
    const std::string fundo = std::string(100'000, '[') + std::string(100'000, ']');
    plataforma.replyTo("POST", "/api/auth", {200, fundo});
    {
        tNicePlanetAPI cliente(npBanco());
        const TAutenticacao a = cliente.autenticacao("PEC 1", "PEC - ");
        EXPECT_TRUE(a.token.empty());
        EXPECT_EQ(a.smessage, "Resposta da plataforma não é um JSON válido.");
    }
    // The closing quote and brace are missing, so the answer cannot be parsed. Masking must
    // therefore work on the raw text, or the token would be logged in clear.
    plataforma.replyTo("POST", "/api/auth", {200, std::string(R"({"X-Token":")") + kToken});
    tNicePlanetAPI cliente(npBanco());
    const TAutenticacao a = cliente.autenticacao("PEC 1", "PEC - ");
    EXPECT_TRUE(a.token.empty());
    ASSERT_FALSE(logs().empty());
    EXPECT_EQ(logs().back().retorno.find(kToken), std::string::npos) << logs().back().retorno;
    EXPECT_NE(logs().back().retorno.find("\"X-Token\""), std::string::npos) << logs().back().retorno;
}

TEST_F(NicePlanetTest, QueryReadsRequestAndMonitoring) {
    // A query takes two steps: the request is read first and, being in state 2, leads to the
    // monitoring under the same number. Both answers are lists from which the first element is
    // read.
    plataforma.replyTo("GET", "/api/solicitacao/123",
                       {200, R"([{"status": "OK", "status_solicitacao": "2", "parecer": "ok",)"
                             R"( "data_conclusao": "2024-03-06 08:00:00"}])"});
    plataforma.replyTo("GET", "/api/monitoramento/123",
                       {200, R"([{"id": 900, "situacao": "1", "biomas": "Cerrado", "PDF": "https:\\/\\/x\\/a\\/b.pdf",)"
                             R"( "data_monitoramento": "06/03/2024 09:10:11", "parecer": "Liberado sem ressalvas"}])"});
    tNicePlanetAPI cliente(npBanco());
    ui::ScriptedDialogs dialogos;
    // The number in the fourth argument turns the call into a query. No property is needed, so 0
    // is passed.
    const TMonitoramento m = cliente.obterMonitoramento("MT-123", "U01", 9001, "123", true, "", " ", 0);
    EXPECT_EQ(m.smessage, "");
    EXPECT_EQ(m.idSolicitacao, "123");
    EXPECT_EQ(m.status_solicitacao_descricao, "Respondida");
    // 900 is the monitoring's own id from the second answer, distinct from the request number 123
    // used in the path.
    EXPECT_EQ(m.monitoramento, "900");
    EXPECT_EQ(m.status_monitoramento_descricao, "Liberado");
    EXPECT_EQ(m.bioma, "Cerrado");
    EXPECT_EQ(m.anotacoes, "");  // absent key: empty, no failure
    // After parsing, the address still reads https:\/\/x\/a\/b.pdf; the backslashes are then
    // removed, as for the registered file.
    EXPECT_EQ(m.pdf, "https://x/a/b.pdf");
    // Both answers have a parecer; the one from the monitoring wins over the "ok" of the request.
    EXPECT_EQ(m.parecer, "Liberado sem ressalvas");
    // The platform mixes two formats: "06/03/2024" has the day first and means 6 March, while
    // data_conclusao comes in ISO order.
    EXPECT_EQ(m.data_monitoramento.serial(), db::DateTime::fromParts(2024, 3, 6, 9, 10, 11).serial());
    EXPECT_EQ(m.data_conclusao.serial(), db::DateTime::fromParts(2024, 3, 6, 8, 0, 0).serial());
    ASSERT_EQ(dialogos.messages().size(), 1u);
    // A successful query shows an Information dialog; the failed requests above show a Warning.
    EXPECT_EQ(dialogos.messages().front().type, ui::MsgType::Information);
    const auto l = logs();
    EXPECT_EQ(l.back().chave, "idSolicitacao: 123");
    // A GET has no body to record, so the log stores the request number as what was sent.
    EXPECT_EQ(l.back().envio, "idSolicitacao: 123");
}

TEST_F(NicePlanetTest, QueryFailures) {
    struct Caso {
        const char* status;
        const char* parecer;
        std::string texto;
    };
    // The parecer becomes the message just when the state is 3 and the text is not empty. In state
    // 1 the text "qualquer" is ignored and the standard message is given.
    const std::vector<Caso> casos = {{"3", "CAR cancelado", "CAR cancelado"},
                                     {"3", "", "Monitoramento não localizado!"},
                                     {"1", "qualquer", "Monitoramento não localizado!"}};
    // An empty list: no monitoring exists for request 55 in any of the three cases.
    plataforma.replyTo("GET", "/api/monitoramento/55", {200, "[]"});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        plataforma.replyTo("GET", "/api/solicitacao/55",
                           {200, std::string(R"([{"status_solicitacao": ")") + c.status + R"(", "parecer": ")" +
                                     c.parecer + "\"}]"});
        tNicePlanetAPI cliente(npBanco());
        const TMonitoramento m = cliente.obterMonitoramento("MT-123", "U01", 9001, "55", false, "", " ", 0);
        EXPECT_EQ(m.smessage, c.texto);
        EXPECT_EQ(m.status_monitoramento, "0");
    }
    // A request id that is not digits goes into no path.
    plataforma.clearRequests();
    tNicePlanetAPI cliente(npBanco());
    // Pasted into the address, "55/../x" would lead to another path. The check on digits comes
    // before the authentication, so the platform receives no request at all.
    const TMonitoramento m = cliente.obterMonitoramento("MT-123", "U01", 9001, "55/../x", false, "", " ", 0);
    EXPECT_NE(m.smessage.find("apenas dígitos"), std::string::npos);
    EXPECT_EQ(plataforma.requestCount(), 0u);
}

TEST(NicePlanetHelpers, TextHelpers) {
    EXPECT_EQ(dataISOParaBR("2024-03-05 14:07:09"), "05/03/2024 14:07:09");
    // Blank text is treated as no date and gives an empty string, not an error.
    EXPECT_EQ(dataISOParaBR("   "), "");
    // The cut falls after the last closing brace, so the inner object's brace does not end the
    // text early. Without a brace, as in the next check, nothing is left.
    EXPECT_EQ(ateUltimaChave(R"({"a":{"b":1}} lixo)"), R"({"a":{"b":1}})");
    EXPECT_EQ(ateUltimaChave("sem chave"), "");
    // Positions start at 1: the last brace of "a}b}" has index 3 in C++ terms and is reported as
    // 4.
    EXPECT_EQ(posicaoUltima("a}b}", '}'), 4);
    EXPECT_EQ(jsonErro("x"), R"({"Erro":"x"})");
}

}  // namespace
