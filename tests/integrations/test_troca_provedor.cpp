// The provider exchange of the trip-monitoring console against a loopback provider: the stored
// token's life, the token requests and their masked log, the resource checks, the operation
// routine's failure styles, the status check, the JSON field search and the order checks.
#include "integrations/monitoring/u_troca_provedor.h"
#include "integrations/monitoring/u_viagem_faturada_ravex.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_database.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::monitoramento;

namespace test_troca_provedor {

// The '@' matters: the password grant sends it as %40, so a form-encoded copy of this password no
// longer equals the raw text.
constexpr const char* kSenhaProvedor = "Uu1d-S3nh@";
// The old and new tokens differ so that a test can tell from the value alone whether the stored
// token or a freshly requested one is in use.
constexpr const char* kTokenVelho = "tok-velho-111";
constexpr const char* kTokenNovo = "tok-novo-222";

// The member order is the column order of the select in logs(), which fills this struct
// positionally; change both together.
struct LinhaLogProvedor {
    std::string identificador, chave, situacao, envio, retorno, mensagem;
};

// API 9301 at a loopback provider with the resources "Authenticate", "BuscarVeiculo" (a path with
// a placeholder) and "obterRotas"; everything inside a transaction rolled back afterwards.
struct TrocaProvedorTest : ::testing::Test {
    // Each test gets its own fixture object, so requestCount() starts at zero and canned replies
    // do not leak from one test to the next.
    LoopbackServer provedor;
    EstadoConsole estado;

    // Also called by hand between cases, which is why it first rolls back a transaction left open:
    // that discards the previous case's edits before the rows are rebuilt.
    void SetUp() override {
        net::Settings http = net::defaultSettings();
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        net::setDefaultSettings(http);
        auto& b = bancoIntegracoes();
        if (b.InTransaction()) b.Rollback();
        b.StartTransaction();
        // Rows go from the most dependent table to the least: log, then resource, then API. The
        // log range spans 9301 to 9399, the same one logs() reads.
        b.execute("delete from orbek_mat.integracao_log where id_integracao_recurso between 9301 and 9399");
        b.execute("delete from orbek_mat.integracao_recurso where id_integracao_api = 9301");
        b.execute("delete from orbek_mat.integracao_api where id_integracao_api = 9301");
        // The user and the domain are stored with blanks around them on purpose; the first test
        // expects "frota" and "OP-9" in the request, which proves they are trimmed.
        b.execute("insert into orbek_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio, token)"
                  " values (9301, 'Provedor', $1, ' frota ', $2, ' OP-9 ', $3)",
                  {provedor.baseUrl(), std::string(kSenhaProvedor), std::string(kTokenVelho)});
        // Resource 9301 shares its number with the API, but they are separate keys. The {placa}
        // part of 9302's path is filled from the operation's marcadores.
        b.execute("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
                  " stored_procedure) values (9301, 9301, 'Authenticate', '/auth'),"
                  " (9302, 9301, 'BuscarVeiculo', '/veiculo/{placa}/dados'), (9303, 9301, 'obterRotas', '/rotas')");
        estado.vIdApi = 9301;
        // Comes back as the chave of the token request's log row, "4455".
        estado.vSequencialRomaneio = 4455;
        // The layout selects the way of authenticating: "P" posts a JSON body, "X" a form-encoded
        // password grant, and "T" uses Basic authentication without a token request. Tests
        // override it where needed.
        estado.layout = "P";
    }
    void TearDown() override {
        if (bancoIntegracoes().InTransaction()) bancoIntegracoes().Rollback();
    }

    // Backdates a resource's last call. At 10:00:00, an argument of 119 stores 08:01:00 of the
    // same day, as text in the dd/MM/yyyy HH:mm:ss form. The default resource is Authenticate,
    // whose pointer decides whether the stored token still serves.
    void ultimaChamadaHa(int minutos, int recurso = 9301) {
        // The workstation's clock, as the log writes it.
        const std::string quando =
            QDateTime::currentDateTime().addSecs(-60 * minutos).toString("dd/MM/yyyy HH:mm:ss").toStdString();
        bancoIntegracoes().execute(
            "update orbek_mat.integracao_recurso set ponteiro_integracao = $1 where id_integracao_recurso = $2",
            {quando, recurso});
    }
    // Returns the first column of the first row. No row and a NULL both come back as "", because
    // libpq gives an empty string for NULL, so callers cannot tell the two apart.
    std::string consulta(const std::string& sql) {
        db::Result r = bancoIntegracoes().execute(sql);
        return PQntuples(r.get()) > 0 ? PQgetvalue(r.get(), 0, 0) : "";
    }
    std::string tokenGuardado() {
        return consulta("select coalesce(token, '') from orbek_mat.integracao_api where id_integracao_api = 9301");
    }
    std::vector<LinhaLogProvedor> logs() {
        // The rows are uncommitted, so they are visible only on the connection that wrote them;
        // the code under test has to share bancoIntegracoes(). Ordering by id makes back() the
        // newest row.
        db::Result r = bancoIntegracoes().execute(
            "select coalesce(identificador, ''), coalesce(chave, ''), coalesce(situacao, ''), coalesce(json_envio, ''),"
            "       coalesce(json_retorno, ''), coalesce(mensagem_retorno, '')"
            "  from orbek_mat.integracao_log where id_integracao_recurso between 9301 and 9399"
            " order by id_integracao_log");
        std::vector<LinhaLogProvedor> v;
        for (int i = 0; i < PQntuples(r.get()); ++i)
            v.push_back({PQgetvalue(r.get(), i, 0), PQgetvalue(r.get(), i, 1), PQgetvalue(r.get(), i, 2),
                         PQgetvalue(r.get(), i, 3), PQgetvalue(r.get(), i, 4), PQgetvalue(r.get(), i, 5)});
        return v;
    }
    // No secret in any log row, console line or pending field.
    void semSegredos(const std::vector<std::string>& segredos) {
        // Collects the pending JSON fields, the console texts and three log columns, then searches
        // each text for each secret. Pass non-empty secrets: an empty one is found at position 0
        // and fails the check.
        std::vector<std::string> textos = {estado.vJsonEnvio, estado.vJsonRetorno};
        for (const auto& l : estado.linhas) textos.push_back(l.texto);
        for (const auto& l : logs()) textos.insert(textos.end(), {l.envio, l.retorno, l.mensagem});
        for (const auto& t : textos)
            for (const auto& s : segredos) EXPECT_EQ(t.find(s), std::string::npos) << t;
    }
    // Builds the vehicle lookup shared by the tests; just the failure style varies. Its log
    // identification grows from identificacao, for example "Busca Veículo" to "Busca Veículo
    // Concluído CONSULTA", where type 2 gives the last word.
    Operacao buscarVeiculo(EstiloFalha estilo = EstiloFalha::Aborta) {
        Operacao op;
        op.nome = "BuscarVeiculo";
        op.identificacao = "Busca Veículo";
        op.metodo = "GET";
        op.tipoLog = 2;
        op.estilo = estilo;
        // The blank and the slash in the plate are there to exercise path encoding: unencoded, the
        // slash would split the value into two segments.
        op.marcadores = {{"{placa}", "ABC 1D/23"}};
        // Both conditions are needed, since a provider can answer 200 with success false. The
        // field search returns text, hence the comparison with "true" and not with a boolean.
        op.sucesso = [](int status, const std::string& r) {
            return status == 200 && TrocaProvedor::getCamposJsonString(r, "success") == "true";
        };
        // Captures the fixture, so the operation must not outlive the test. It records the "data"
        // field, which lets a test see whether the write step ran.
        op.grava = [this](const std::string& r) { gravado = TrocaProvedor::getCamposJsonString(r, "data"); };
        op.linhaSucesso = "Veículo localizado";
        op.chaveLog = "ABC1D23";
        return op;
    }
    std::string gravado;
};

}  // namespace test_troca_provedor

using namespace test_troca_provedor;

// Checks both sides of the 120-minute limit: at 119 minutes the stored token is used without any
// request or log row, at 121 a new one is requested, stored and logged.
TEST_F(TrocaProvedorTest, AStoredTokenServes120MinutesAfterTheLastCallThenANewOneIsStoredAndLoggedMasked) {
    TrocaProvedor troca(estado);
    ultimaChamadaHa(119);
    ASSERT_TRUE(troca.Autenticacao(9301, "Authenticate"));
    EXPECT_EQ(estado.accessToken, kTokenVelho);
    EXPECT_EQ(provedor.requestCount(), 0u);
    EXPECT_TRUE(logs().empty());

    ultimaChamadaHa(121);
    provedor.replyTo("POST", "/auth", {200, std::string(R"({"token":")") + kTokenNovo + R"(","expira":7200})"});
    ASSERT_TRUE(troca.Autenticacao(9301, "Authenticate"));
    EXPECT_EQ(estado.accessToken, kTokenNovo);
    EXPECT_EQ(tokenGuardado(), kTokenNovo);
    ASSERT_EQ(provedor.requestCount(), 1u);
    const RecordedRequest pedido = provedor.requests().front();
    // Both sides are compared as parsed JSON, so the order of the keys in the body does not
    // matter.
    EXPECT_EQ(net::Json::parse(pedido.body),
              (net::Json{{"operationCode", "OP-9"}, {"userCode", "frota"}, {"uuid", kSenhaProvedor}}));
    EXPECT_EQ(pedido.header("Content-Type"), "application/json");
    const auto l = logs();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].identificador, "Atualização Token INCLUSÃO");
    EXPECT_EQ(l[0].situacao, "Integração Concluida");
    EXPECT_EQ(l[0].chave, "4455");
    // The user stays readable in the logged request; the password and the new token must not
    // appear, which the next check covers.
    EXPECT_EQ(net::Json::parse(l[0].envio)["userCode"], "frota");
    semSegredos({kSenhaProvedor, kTokenNovo});
    // The token request moved the pointer: the new token now serves without a request.
    ASSERT_TRUE(troca.Autenticacao(9301, "Authenticate"));
    // Still one request in total, so the second authentication was served from the stored token.
    EXPECT_EQ(provedor.requestCount(), 1u);

    // The next request carries it.
    provedor.replyTo("GET", "/veiculo/ABC 1D/23/dados", {200, R"({"success": true, "data": 15})"});
    // The reply above is registered under the decoded path, although the request line carries the
    // value encoded, as the layout "T" test shows.
    ASSERT_TRUE(troca.Executa(buscarVeiculo(), 9301, "BuscarVeiculo"));
    EXPECT_EQ(provedor.requests().back().header("Authorization"), std::string("Bearer ") + kTokenNovo);
}

TEST_F(TrocaProvedorTest, PasswordGrantAndItsFailure) {
    estado.layout = "X";
    // 500 minutes is well past the limit, which forces a token request.
    ultimaChamadaHa(500);
    provedor.replyTo("POST", "/auth", {200, std::string(R"({"access_token":")") + kTokenNovo + R"("})"});
    TrocaProvedor troca(estado);
    ASSERT_TRUE(troca.Autenticacao(9301, "Authenticate"));
    const RecordedRequest pedido = provedor.requests().front();
    EXPECT_EQ(pedido.header("Content-Type"), "application/x-www-form-urlencoded");
    // Compared as plain text, so the order of the fields counts here, unlike in the JSON body of
    // layout "P".
    EXPECT_EQ(pedido.body, "password=Uu1d-S3nh%40&username=frota&grant_type=password");
    EXPECT_EQ(logs().at(0).envio, "password=****&username=frota&grant_type=password");
    // The prefix "Uu1d" is searched for, not the whole password, because the encoded form ends in
    // %40 and a search for the raw text would miss it.
    semSegredos({"Uu1d", kTokenNovo});

    // "P" answer without a token: the step fails, logged at 999, nothing raised.
    estado.layout = "P";
    // The successful request above moved the pointer to now; without backdating it again, the
    // stored token would serve and the failing reply would not be asked for.
    ultimaChamadaHa(500);
    provedor.replyTo("POST", "/auth", {200, R"({"erro":"uuid inválido"})"});
    EXPECT_FALSE(troca.Autenticacao(9301, "Authenticate"));
    EXPECT_TRUE(estado.vErro);
    EXPECT_EQ(estado.vIdentificador, "Validação Token Pendente");
    EXPECT_EQ(estado.vRecurso, "Authenticate");
    // The state keeps the provider's real HTTP status, 200, while the log row is written with 999
    // and so reads "Integração Pendente (Falha)".
    EXPECT_EQ(estado.vStatusCode, 200);
    EXPECT_EQ(estado.linhas.back().texto, R"(Erro ao executar {"erro":"uuid inválido"})");
    EXPECT_EQ(estado.linhas.back().cor, CorLinha::Vermelho);
    const LinhaLogProvedor falha = logs().back();
    EXPECT_EQ(falha.identificador, "Atualização Token Falha INCLUSÃO");
    EXPECT_EQ(falha.situacao, "Integração Pendente (Falha)");
    semSegredos({kSenhaProvedor, "Uu1d"});
    // Once vErro is set, every later authentication is the silent abort.
    EXPECT_THROW(troca.Autenticacao(9301, "Authenticate"), EAbortado);
}

TEST_F(TrocaProvedorTest, MissingResourceOrCredentialsAbortBeforeAnyRequest) {
    struct Caso {
        const char* sql;
        // The identifications expected in order, one console line for each. The last one is what
        // remains in the state, so a missing resource leaves "Recurso Pendente" after two lines.
        std::vector<std::string> identificadores;
    } casos[] = {
        {"delete from orbek_mat.integracao_recurso where id_integracao_recurso = 9301",
         {"Autenticação Pendente", "Recurso Pendente"}},
        {"update orbek_mat.integracao_api set usuario = null where id_integracao_api = 9301", {"Autenticação Pendente"}},
    };
    for (const Caso& c : casos) {
        // Restores the rows that the previous case deleted or changed.
        SetUp();
        bancoIntegracoes().execute(c.sql);
        TrocaProvedor troca(estado);
        EXPECT_THROW(troca.Autenticacao(9301, "Authenticate"), EAbortado) << c.sql;
        EXPECT_EQ(estado.vStatusCode, 999);
        EXPECT_EQ(estado.vRecurso, "Authenticate");
        EXPECT_EQ(estado.vIdentificador, c.identificadores.back());
        EXPECT_EQ(estado.linhas.size(), c.identificadores.size());
        EXPECT_EQ(provedor.requestCount(), 0u) << c.sql;
        // A fresh state drops the console lines and error fields of this case, which would
        // otherwise distort the line count of the next.
        estado = EstadoConsole{};
        estado.vIdApi = 9301;
        estado.layout = "P";
    }
    // Repeats the missing-resource case on restored rows to check the wording of the last console
    // line, which names both the resource and the API.
    SetUp();
    bancoIntegracoes().execute("delete from orbek_mat.integracao_recurso where id_integracao_recurso = 9301");
    TrocaProvedor troca(estado);
    EXPECT_THROW(troca.Autenticacao(9301, "Authenticate"), EAbortado);
    EXPECT_EQ(estado.linhas.back().texto,
              "Atenção, recurso Authenticate não parametrizado na API 9301, verifique no console de Integração.");
}

// Layout "T" authenticates without contacting the provider for a token; the credentials travel in
// the Authorization header of the operation itself.
TEST_F(TrocaProvedorTest, LayoutTUsesBasicAuthenticationAndLogsTheProviderMessage) {
    estado.layout = "T";
    TrocaProvedor troca(estado);
    ASSERT_TRUE(troca.Autenticacao(9301, "Authenticate"));
    provedor.reply({200, R"({"success": true, "data": 15})"});
    // Set before the call because the log writer takes its message from this field; the row
    // checked below carries the same text.
    estado.vMsgRetorno = "Veículo encontrado";
    ASSERT_TRUE(troca.Executa(buscarVeiculo(), 9301, "BuscarVeiculo"));
    const RecordedRequest r = provedor.requests().back();
    // rfind with position 0 tests for a prefix, so the encoded credentials after "Basic " are not
    // compared.
    EXPECT_EQ(r.header("Authorization").rfind("Basic ", 0), 0u);
    EXPECT_EQ(r.target, "/veiculo/ABC%201D%2F23/dados") << "the value is one encoded path segment";
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.header("Content-Length"), "2") << "the empty object goes as the GET's body";
    EXPECT_EQ(gravado, "15");
    const LinhaLogProvedor l = logs().back();
    EXPECT_EQ(l.identificador, "Busca Veículo Concluído CONSULTA");
    EXPECT_EQ(l.mensagem, "Veículo encontrado");
    EXPECT_EQ(l.chave, "ABC1D23");
    EXPECT_EQ(estado.linhas.back().cor, CorLinha::Verde);
}

TEST_F(TrocaProvedorTest, FailureStylesOfAnOperation) {
    estado.layout = "T";
    // For each style and answer: whether EAbortado is thrown, what Executa returns, whether vErro
    // ends up set, and whether the state is marked "Busca Veículo Pendente". Sinaliza returns true
    // with vErro set when the answer is an object without success or is empty, but returns false
    // and marks it pending for the array [1].
    struct Caso {
        EstiloFalha estilo;
        int status;
        std::string corpo;
        bool aborta, resultado, erro, pendente;
    } casos[] = {
        {EstiloFalha::Aborta, 404, R"({"success": false})", true, false, false, true},
        {EstiloFalha::Aborta, 200, R"({"success": false})", true, false, false, true},
        {EstiloFalha::Aborta, 200, R"([{"success": true}])", true, false, false, true},
        {EstiloFalha::Sinaliza, 200, R"({"success": false})", false, true, true, false},
        {EstiloFalha::Sinaliza, 500, "", false, true, true, false},
        {EstiloFalha::Sinaliza, 200, "[1]", false, false, true, true},
        {EstiloFalha::Engole, 200, R"({"success": false})", false, false, false, false},
        {EstiloFalha::Consulta, 200, R"({"success": false})", false, true, false, false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        // The state is shared by the cases, so the error flag and the identification are cleared
        // first; a value left by one case would pass for the result of the next.
        estado.vErro = false;
        estado.vIdentificador.clear();
        // A marker value: had the write step run, it would have replaced this text with the "data"
        // field.
        gravado = "não";
        const std::size_t antes = logs().size();
        provedor.reply({c.status, c.corpo});
        TrocaProvedor troca(estado);
        troca.Autenticacao(9301, "Authenticate");
        bool resultado = false;
        bool abortou = false;
        try {
            resultado = troca.Executa(buscarVeiculo(c.estilo), 9301, "BuscarVeiculo");
        } catch (const EAbortado&) {
            abortou = true;
        }
        EXPECT_EQ(abortou, c.aborta) << n;
        // After an abort there is no return value, and resultado still holds its initial false, so
        // it is compared only when the call returned.
        if (!c.aborta) {
            EXPECT_EQ(resultado, c.resultado) << n;
        }
        EXPECT_EQ(estado.vErro, c.erro) << n;
        EXPECT_EQ(estado.vIdentificador == "Busca Veículo Pendente", c.pendente) << n;
        if (c.pendente) {
            // A pending failure keeps the provider's own status, even 200 when just the body
            // reported the failure.
            EXPECT_EQ(estado.vStatusCode, c.status) << n;
            EXPECT_EQ(estado.vRecurso, "BuscarVeiculo");
            EXPECT_EQ(estado.linhas.back().texto.rfind("Atenção! Falha BuscarVeiculo - ", 0), 0u)
                << estado.linhas.back().texto;
        }
        EXPECT_EQ(gravado, "não") << "nothing written on a failure";
        EXPECT_EQ(logs().size(), antes) << "a failure leaves its log to the handler";
        ++n;
    }
}

TEST_F(TrocaProvedorTest, LogWriterStatusesPointerAndLongAnswers) {
    estado.layout = "P";
    TrocaProvedor troca(estado);
    // Pairs a status with the situation text stored for it. The neighbours matter: 413 is a client
    // error while 415 is unknown, and 503 is a server error while 512 is unknown.
    struct Caso {
        int status;
        const char* situacao;
    } casos[] = {{200, "Integração Concluida"},         {413, "Integração Pendente (Cliente)"},
                 {415, "ERRO DESCONHECIDO"},            {503, "Integração Pendente (Servidor)"},
                 {512, "ERRO DESCONHECIDO"},            {999, "Integração Pendente (Falha)"},
                 {10061, "Conexão Recusada (Servidor não está online)"}};
    for (const Caso& c : casos) {
        // The fourth argument is the provider's answer and the fifth is what was sent. With an
        // empty identification, type 4 leaves just "PATCH" in the row, without a leading blank.
        troca.RegistraLogIntegracao("BuscarVeiculo", 4, "", "{}", "{}", "1", c.status, 9301);
        EXPECT_EQ(logs().back().situacao, c.situacao) << c.status;
        EXPECT_EQ(logs().back().identificador, "PATCH");
    }
    // 2100 letters plus "ção" make 2103 characters. The json_retorno column keeps them all,
    // accents included, while mensagem_retorno is cut to the first 2000.
    std::string longa(2100, 'a');
    longa += "ção";
    troca.RegistraLogIntegracao("BuscarVeiculo", 0, "Viagem Inserida Concluído", longa, "{}", "1", 200, 9301);
    EXPECT_EQ(logs().back().retorno, longa);
    EXPECT_EQ(logs().back().mensagem, std::string(2000, 'a'));
    EXPECT_EQ(logs().back().identificador, "Viagem Inserida Concluído INCLUSÃO");

    // The route import moves its own pointer; a name that is no resource leaves no row.
    bancoIntegracoes().execute(
        "update orbek_mat.integracao_recurso set ponteiro_integracao = '01/01/2020 00:00:00' where id_integracao_api = 9301");
    // Both calls start from the same old pointer: after them that of obterRotas is unchanged and
    // that of BuscarVeiculo has moved, although each call wrote with status 200.
    troca.RegistraLogIntegracao("obterRotas", 2, "Rotas", "{}", "{}", "1", 200, 9301);
    troca.RegistraLogIntegracao("BuscarVeiculo", 2, "Veículo", "{}", "{}", "1", 200, 9301);
    const std::size_t linhas = logs().size();
    // This name matches no row of integracao_recurso, so the call must return without an error and
    // without adding to the log.
    troca.RegistraLogIntegracao("Validação Romaneio", 0, "x", "{}", "{}", "1", 999, 9301);
    EXPECT_EQ(logs().size(), linhas);
    EXPECT_EQ(consulta("select ponteiro_integracao from orbek_mat.integracao_recurso where id_integracao_recurso = 9303"),
              "01/01/2020 00:00:00");
    EXPECT_NE(consulta("select ponteiro_integracao from orbek_mat.integracao_recurso where id_integracao_recurso = 9302"),
              "01/01/2020 00:00:00");
}

// Statuses 400 to 499 raise an error, four of them with a text of their own. The edges 399 and 500
// return normally, as do 200 and 0.
TEST(TrocaProvedorStatus, StatusCheckTexts) {
    struct Caso {
        int status;
        const char* texto;  // null: returns
    } casos[] = {{400, "Falha de Comunicação, verifique a URL no Cadastro de API"},
                 {404, "Falha de Comunicação, verifique a URL no Cadastro de API"},
                 {401, "Acesso não Autorizado, verifique as Credenciais no Cadastro de API"},
                 {403, "Falha de Comunicação, verifique as regras de Acesso a Internet"},
                 {402, "Falha de Comunicação"}, {405, "Falha de Comunicação"}, {499, "Falha de Comunicação"},
                 {200, nullptr}, {399, nullptr}, {500, nullptr}, {0, nullptr}};
    for (const Caso& c : casos) {
        try {
            TrocaProvedor::VerificaStatusHTTP(c.status);
            // Reached only when nothing was thrown, so a case that expects a text fails here.
            EXPECT_EQ(c.texto, nullptr) << c.status;
        } catch (const std::runtime_error& e) {
            // Must stop the test before the text comparison when a status that should return has
            // thrown.
            ASSERT_NE(c.texto, nullptr) << c.status;
            EXPECT_STREQ(e.what(), c.texto);
        }
    }
}

TEST(TrocaProvedorJson, FieldSearchDepthFirstFirstArrayElementUtf8) {
    // The rules shown: names match regardless of case and surrounding blanks; numbers and booleans
    // come back as text; a null or empty match gives way to a filled one elsewhere. Inside an
    // object's array just the first element is searched, so [8, {"id": 7}] yields nothing, and an
    // array at the root or invalid JSON yields "".
    struct Caso {
        const char* json;
        const char* campo;
        const char* valor;
    } casos[] = {
        {R"({"success": true, "data": 15})", "SUCCESS", "true"},
        {R"({"list": [{"id": 7}, {"id": 8}]})", "id", "7"},
        {R"([{"id": 7}])", "id", ""},
        {R"({"motorista": {"nome": "João Conceição"}})", "nome", "João Conceição"},
        {R"({"a": {"id": ""}, " id ": "x"})", "id", "x"},
        {R"({"a": {"b": {"c": 1.5}}})", " c ", "1.5"},
        {R"({"id": null, "x": {"id": "9"}})", "id", "9"},
        {"não é json", "id", ""},
        {R"({"list": [8, {"id": 7}]})", "id", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(TrocaProvedor::getCamposJsonString(c.json, c.campo), c.valor) << c.json;
}

// A provider's answer nested 100,000 levels deep (or cut short) crashes none of the readers: the
// field search finds nothing, the masking still hides every secret of it before the log.
TEST(TrocaProvedorJson, DeepOrCutAnswersAreReadSafelyAndLoggedMasked) {
    // One secret inside 100,000 nested arrays. A reader that recursed once for each level could
    // exhaust the stack here, which would end the whole test program and not just fail this test.
    const std::string fundo = std::string(100'000, '[') + R"({"access_token":"abc123"})" + std::string(100'000, ']');
    // The same depth built from objects, {"a":{"a":...1}}, so that descending through keys is
    // tested as well as through arrays.
    const std::string objetos = [] {
        std::string s;
        for (int i = 0; i < 100'000; ++i) s += "{\"a\":";
        return s + "1" + std::string(100'000, '}');
    }();
    for (const std::string* t : {&fundo, &objetos}) {
        // Too deep counts as not found: the result is "", the same as for a missing field, and the
        // success check below therefore reads it as a failure.
        EXPECT_EQ(TrocaProvedor::getCamposJsonString(*t, "access_token"), "");
        EXPECT_EQ(TrocaProvedor::getCamposJsonString(*t, "a"), "");
        EXPECT_EQ(ViagemFaturadaRavex::ValorResposta(*t, "success"), "");
        EXPECT_FALSE(ViagemFaturadaRavex::SucessoRavex(200, *t));
    }
    // Masking has to work on text that the field search gives up on, since such an answer is still
    // logged.
    EXPECT_EQ(MascaraSegredos(fundo).find("abc123"), std::string::npos);
    EXPECT_EQ(MascaraSegredos(objetos), objetos) << "nothing secret in it";
    struct Caso {
        std::string texto, mascarado;
    };
    // The first two answers are cut after and inside the value; in the second the mask also
    // supplies the closing quote. The others cover a capitalised key with a blank before the
    // colon, a prefixed key such as refresh_token, form fields, and plain text that must stay as
    // it is.
    const std::vector<Caso> casos = {
        {R"({"access_token":"abc123")", R"({"access_token":"****")"},
        {R"({"access_token":"abc1)", R"({"access_token":"****")"},
        {R"({"data":{"Token" :"abc123", "id": 5)", R"({"data":{"Token" :"****", "id": 5)"},
        {R"({"ok":true,"refresh_token":"abc123"})", R"({"ok":true,"refresh_token":"****"})"},
        {"grant_type=password&password=abc123", "grant_type=password&password=****"},
        {"Erro interno", "Erro interno"},
    };
    for (const Caso& c : casos) EXPECT_EQ(MascaraSegredos(c.texto), c.mascarado) << c.texto;
}

TEST_F(TrocaProvedorTest, OrderChecksRefuseOrdersOfAnotherCompanyCancelledOrOnALoadingList) {
    auto& b = bancoIntegracoes();
    b.execute("delete from orbek_ven.pedido where sequencial_pedido between 99301 and 99304");
    // The loading list is created before the order that refers to it; an existing row with that
    // number is left alone.
    b.execute("insert into orbek_ven.romaneio (sequencial_romaneio) values (99301) on conflict do nothing");
    b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, situacao, sequencial_romaneio) values"
              " (99301, 1, 'A', null), (99302, 1, 'C', null), (99303, 1, 'R', 99301), (99304, 2, 'A', null)");
    TrocaProvedor troca(estado);
    // Order 99303 is on a loading list with situation 'R' and counts as both linked and cancelled.
    // 99304 belongs to company 2, and 99399 was not inserted; both are treated as outside company
    // 1.
    struct Caso {
        double pedido;
        bool fora, vinculado, cancelado;
    } casos[] = {{99301, false, false, false}, {99302, false, false, true}, {99303, false, true, true},
                 {99304, true, false, false},  {99399, true, false, false}};
    for (const Caso& c : casos) {
        // Cleared for each order so that the count below covers these three checks alone.
        estado.linhas.clear();
        EXPECT_EQ(troca.PedidoForaDaEmpresa(1, c.pedido), c.fora) << c.pedido;
        EXPECT_EQ(troca.PedidoVinculadoRomaneio(1, c.pedido), c.vinculado) << c.pedido;
        EXPECT_EQ(troca.PedidoCancelado(1, c.pedido), c.cancelado) << c.pedido;
        // Each check that answers true writes one console line. Order 99303 gives 0 + 1 + 1 = 2
        // lines, and 99301 gives none.
        EXPECT_EQ(estado.linhas.size(), static_cast<std::size_t>(c.fora + c.vinculado + c.cancelado));
    }
    // The blanks around the name must be tolerated, and a usable sequence yields a positive
    // number.
    EXPECT_EQ(TrocaProvedor::Sequence(" orbek_mat.sq_integracao_log ") > 0, true);
    try {
        TrocaProvedor::Sequence("orbek_mat.nao_existe");
        // Reached only if the unknown sequence raised nothing, which would otherwise let the test
        // pass without checking the message.
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Sequence orbek_mat.nao_existe não existe!");
    }
}
