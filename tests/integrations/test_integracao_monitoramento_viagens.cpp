// The trip-monitoring console against a loopback route provider: the validation of each button
// against the trip's state, the load liberation's life cycle (0 -> 1 -> 2 -> 3 -> 0), the button
// handlers' failure lines and log rows, the headless run of the e-document manager, a second
// press during a run, and transport failures.
#include "edoc/screens/u_edoc.h"
#include "integrations/monitoring/u_integracao_monitoramento_viagens.h"
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"
#include "platform/ui/messages.h"
#include "tests/integrations/banco_integracoes.h"
#include "tests/integrations/console_viagens.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_database.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>
#include <vector>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::monitoramento;

namespace test_console_viagens {

// These ids are repeated as literals in SetUp's SQL and in expected texts such as the log key
// "15901", so a changed constant has to be changed there too.
constexpr int kEmpresaP = 1591;  // route provider, API 9401
constexpr int kEmpresaT = 1592;  // Trafegus, API 9402
constexpr double kRomaneioP = 15901;
constexpr double kRomaneioT = 15902;
// Stored as the token of both API rows. One test expects it after "Bearer " in the request header,
// another searches the console lines to check that it is never displayed.
constexpr const char* kTokenRota = "tok-rota-159";
constexpr const char* kSenhaRota = "uuid-S3gr3d0";

// Filled by position from the select in logs(), so the fields must keep the order of its columns.
struct LinhaLogViagem {
    std::string recurso, identificador, chave, situacao, envio, retorno;
};

// Two companies, their API rows at a loopback provider and one loading list each (three orders on
// route "R-77" for the route provider); everything in a transaction rolled back afterwards.
struct ConsoleViagensTest : ::testing::Test {
    // Both API rows take this server's address, so one request count covers both companies. It
    // lives as long as the fixture object, which is why a test that runs SetUp more than once has
    // to clear the recorded requests itself.
    LoopbackServer provedor;
    net::Settings http;

    void SetUp() override {
        http = iniciaTesteIntegracao();
        auto& b = bancoIntegracoes();
        b.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (1591, 'Rota 1591'),"
                  " (1592, 'Trafegus 1592')");
        // The layout letter goes with the column that holds the API id: 'P' fills
        // id_api_carga_pathfind, 'T' fills id_api_carga_trafegus, and the other column stays null.
        b.execute("insert into orbek_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, layout_integracao,"
                  " id_api_carga_pathfind, id_api_carga_trafegus, codigo_pgr_padrao) values"
                  " (1591, 1, 'P', 9401, null, null), (1592, 1, 'T', null, 9402, 7)");
        // The placeholders do not follow the column order: the name is $5, while $2, $3 and $4 are
        // address, password and token. Keep the parameter list in step with the numbers, not with
        // the columns.
        for (int api : {9401, 9402})
            b.execute("insert into orbek_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio,"
                      " token) values ($1, $5, $2, 'frota', $3, 'OP-1', $4)",
                      {db::Value(static_cast<double>(api)), provedor.baseUrl(), std::string(kSenhaRota),
                       std::string(kTokenRota), "Provedor " + std::to_string(api)});
        // logs() reads resource ids 9401 to 9411, so a row added outside that range would not show
        // up there. Names 9403 and 9404 share one path, which leaves the logged resource name as
        // the way to tell them apart. API 9402 gets nothing but Authenticate, and the headless
        // test depends on its next resource being absent.
        b.execute("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
                  " stored_procedure) values (9401, 9401, 'Authenticate', '/auth'),"
                  " (9402, 9401, 'confirmarCarregamento', '/carregamento'),"
                  " (9403, 9401, 'consultarliberacaoViagem', '/rotas/:idRoute/liberacao'),"
                  " (9404, 9401, 'liberarViagem', '/rotas/:idRoute/liberacao'),"
                  " (9405, 9401, 'consultaliberacaoViagem', '/rotas/:idRoute/situacao'),"
                  " (9406, 9401, 'reverterliberacaoViagem', '/rotas/:idRoute/reversao'),"
                  " (9411, 9402, 'Authenticate', '/login')");
        // Has to follow the insert of the API rows it refreshes. With a fresh token no
        // authentication call is recorded, so request 0 in the tests is the loading confirmation
        // itself.
        tokenFresco();
        b.execute("insert into orbek_fro.equipamento (codigo_equipamento, placa, tipo_rodado) values"
                  " (15901, 'QAB 1C23', '03')");
        b.execute("insert into orbek_rh.funcionario (codigo_funcionario, nome, id_entidade) values"
                  " (15901, 'Motorista 159', null)");
        b.execute("insert into orbek_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo,"
                  " codigo_motorista) values (15901, 1591, 15901, 15901), (15902, 1592, 15901, 15901)");
        // Three orders on the same route make one entry with three points in the confirmation
        // body. The order of the second company has neither route nor points.
        b.execute("insert into orbek_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio,"
                  " rota_monitoramento_id, rota_monitoramento_poi) values"
                  " (1590101, 1591, 15901, 'R-77', 'POI-1'), (1590102, 1591, 15901, 'R-77', 'POI-2'),"
                  " (1590103, 1591, 15901, 'R-77', 'POI-3'), (1590201, 1592, 15902, null, null)");
    }
    void TearDown() override {
        // The check matters where a test body has already called TearDown: the framework calls it
        // once more at the end, when there is no transaction left to roll back.
        if (bancoIntegracoes().InTransaction()) bancoIntegracoes().Rollback();
    }

    // The stored token was asked a minute ago: it serves without a token request.
    void tokenFresco() { orbek::test::tokenFresco("9401, 9402"); }
    std::string consulta(const std::string& sql) { return primeiroValor(sql); }
    // Writes the state straight to the table, so a test can begin at a given point of the life
    // cycle without running the steps that lead there.
    void estadoRomaneio(double romaneio, int status) {
        bancoIntegracoes().execute(
            "update orbek_ven.romaneio set status_monitoramento = $1 where sequencial_romaneio = $2",
            {db::Value(static_cast<double>(status)), db::Value(romaneio)});
    }
    int estadoRomaneio(double romaneio = kRomaneioP) {
        // A null state reads as 0. SetUp leaves the column out of its insert, and the tests count
        // such a list as not sent yet.
        const std::string s = consulta("select coalesce(status_monitoramento, '0') from orbek_ven.romaneio"
                                       " where sequencial_romaneio = " +
                                       NumeroTexto(romaneio));
        return std::stoi(s);
    }
    // Rows come in the order of their log id, so back() is the newest one. The inner join supplies
    // the resource name in place of its id.
    std::vector<LinhaLogViagem> logs() {
        db::Result r = bancoIntegracoes().execute(
            "select r.nome_recurso, coalesce(l.identificador, ''), coalesce(l.chave, ''), coalesce(l.situacao, ''),"
            "       coalesce(l.json_envio, ''), coalesce(l.json_retorno, '')"
            "  from orbek_mat.integracao_log l"
            "  join orbek_mat.integracao_recurso r on r.id_integracao_recurso = l.id_integracao_recurso"
            " where l.id_integracao_recurso between 9401 and 9411 order by l.id_integracao_log");
        std::vector<LinhaLogViagem> v;
        // PQgetvalue returns pointers into the result, which is released when r goes out of scope;
        // the std::string fields take their own copy before that.
        for (int i = 0; i < PQntuples(r.get()); ++i)
            v.push_back({PQgetvalue(r.get(), i, 0), PQgetvalue(r.get(), i, 1), PQgetvalue(r.get(), i, 2),
                         PQgetvalue(r.get(), i, 3), PQgetvalue(r.get(), i, 4), PQgetvalue(r.get(), i, 5)});
        return v;
    }
    // Null settings mean the fixture's own http settings; a default argument could not name that
    // member directly.
    ui::FormRef<TF_IntegracaoMonitoramentoViagens> console(int empresa, double romaneio,
                                                           const net::Settings* settings = nullptr) {
        return abreConsoleViagens(empresa, romaneio, settings ? *settings : http);
    }
    // The names are those in the case table. An unknown name presses nothing, and the case then
    // fails because its message is not shown.
    static void pressiona(TF_IntegracaoMonitoramentoViagens& c, const std::string& botao) {
        if (botao == "Envia") c.btn_EnviaClick(nullptr);
        else if (botao == "Resolve") c.btnCorrigeClick(nullptr);
        else if (botao == "Cancela") c.btnCancelaClick(nullptr);
    }
    // Needs at least one line: back() on an empty vector is undefined. Call it after a handler
    // that is known to have written something.
    static const LinhaConsole& ultima(const TF_IntegracaoMonitoramentoViagens& c) { return c.estado.linhas.back(); }
    static bool mostrou(const TF_IntegracaoMonitoramentoViagens& c, const std::string& texto, CorLinha cor) {
        return mostrouLinha(c, texto, cor);
    }
};

}  // namespace test_console_viagens

using namespace test_console_viagens;

TEST_F(ConsoleViagensTest, EachButtonIsRefusedOutsideTheStatesOfItsLayout) {
    ui::ScriptedDialogs dialogos;
    // The same number means different things per layout: 3 is a cancelled trip for company 1592
    // but a liberated one for 1591, and 2 is sent for the former but awaiting liberation for the
    // latter. For 1591 the table refuses "Cancela" in 0, 1 and 2, which leaves 3 as the state
    // where it may go ahead.
    struct Caso {
        int empresa;
        double romaneio;
        int status;
        const char* botao;
        const char* mensagem;
    } casos[] = {
        {kEmpresaT, kRomaneioT, 1, "Envia", "Atenção Viagem Agendada, utilize a opção resolve!"},
        {kEmpresaT, kRomaneioT, 2, "Envia", "Atenção Viagem Enviada!"},
        {kEmpresaT, kRomaneioT, 3, "Cancela", "Atenção, Viagem Cancelada"},
        {kEmpresaT, kRomaneioT, 0, "Resolve", "Atenção, viagem não enviada, utilize o botão Envia"},
        {kEmpresaP, kRomaneioP, 0, "Resolve", "Atenção, viagem não enviada, utilize o botão Envia"},
        {kEmpresaP, kRomaneioP, 2, "Envia", "Viagem em Liberação, utilize a opção Resolve"},
        {kEmpresaP, kRomaneioP, 3, "Envia", "Viagem Liberada"},
        {kEmpresaP, kRomaneioP, 0, "Cancela", "Atenção viagem não liberada!"},
        {kEmpresaP, kRomaneioP, 1, "Cancela", "Atenção viagem não liberada!"},
        {kEmpresaP, kRomaneioP, 2, "Cancela", "Atenção viagem não liberada!"},
    };
    for (const Caso& c : casos) {
        estadoRomaneio(c.romaneio, c.status);
        auto tela = console(c.empresa, c.romaneio);
        // Queued for every case, so that a "Cancela" gets past its question and reaches the state
        // check being tested.
        dialogos.answer(ui::mrYes);
        pressiona(*tela, c.botao);
        EXPECT_TRUE(mostrou(*tela, c.mensagem, CorLinha::Vermelho)) << c.mensagem;
        EXPECT_EQ(tela->estado.vStatusCode, 999) << c.mensagem;
        EXPECT_TRUE(tela->estado.vErro);
        EXPECT_NE(tela->memoRetorno->toPlainText().toStdString().find(c.mensagem), std::string::npos)
            << "the console's own log shows it";
        EXPECT_EQ(estadoRomaneio(c.romaneio), c.status) << c.mensagem;
        tela->Free();
    }
    // The counts cover the whole table, since nothing is cleared between cases.
    EXPECT_EQ(provedor.requestCount(), 0u) << "a refused button sends nothing";
    EXPECT_TRUE(logs().empty()) << "a refused button logs nothing";

    // "Cancela" asks first; "no" does nothing at all.
    estadoRomaneio(kRomaneioP, 3);
    auto tela = console(kEmpresaP, kRomaneioP);
    // Drops a "yes" that a case above may have left unused; otherwise it could be taken before the
    // "no".
    dialogos.clear();
    dialogos.answer(ui::mrNo);
    tela->btnCancelaClick(nullptr);
    EXPECT_EQ(dialogos.last().text.toStdString(), "Atenção! Confirma o cancelamento?!");
    EXPECT_TRUE(tela->estado.linhas.empty());
    EXPECT_EQ(provedor.requestCount(), 0u);
    tela->Free();
}

TEST_F(ConsoleViagensTest, OrdersWithoutRouteOrPointsAreNamedAndNothingIsSent) {
    auto& b = bancoIntegracoes();
    // One order of three loses its route, and that is enough to hold back the whole list. The
    // trailing space in the expected texts is part of the message.
    b.execute("update orbek_ven.pedido set rota_monitoramento_id = null where sequencial_pedido = 1590102");
    auto tela = console(kEmpresaP, kRomaneioP);
    tela->btn_EnviaClick(nullptr);
    EXPECT_TRUE(mostrou(*tela, "Atenção, pedido 1590102 não possui id de monitoramento informado ",
                        CorLinha::Vermelho));
    EXPECT_EQ(tela->estado.vIdentificador, "Pedido sem id de monitoramento");
    tela->Free();

    // No order has a point: the line names no order (there is none to name).
    b.execute("update orbek_ven.pedido set rota_monitoramento_id = 'R-77', rota_monitoramento_poi = null"
              " where sequencial_romaneio = 15901");
    tela = console(kEmpresaP, kRomaneioP);
    tela->btn_EnviaClick(nullptr);
    EXPECT_EQ(ultima(*tela).texto, "Atenção, pedido não possui poi de monitoramento informado ");
    EXPECT_EQ(tela->estado.vIdentificador, "Pedido sem poi de monitoramento");
    EXPECT_EQ(provedor.requestCount(), 0u);
    EXPECT_EQ(estadoRomaneio(), 0);
    tela->Free();
}

TEST_F(ConsoleViagensTest, TheLiberationLifeCycle) {
    ui::ScriptedDialogs dialogos;
    // The two steps accept different codes: the confirmation passes with 200, the liberation with
    // 202. One press therefore takes the state from 0 to 2; it rests at 1 when the confirmation
    // passes but the liberation does not.
    provedor.replyTo("POST", "/carregamento", {200, R"({"ok": true})"});
    provedor.replyTo("POST", "/rotas/R-77/liberacao", {202, R"({"status": "QUEUED"})"});
    auto tela = console(kEmpresaP, kRomaneioP);
    tela->btn_EnviaClick(nullptr);
    EXPECT_EQ(estadoRomaneio(), 2);
    ASSERT_EQ(provedor.requestCount(), 2u);
    const RecordedRequest confirma = provedor.requests()[0];
    // Compared as parsed JSON, so spacing in the body does not matter.
    EXPECT_EQ(net::Json::parse(confirma.body),
              net::Json::parse(R"([{"idRoute": "R-77", "pois": ["POI-1", "POI-2", "POI-3"]}])"));
    EXPECT_EQ(confirma.header("Authorization"), std::string("Bearer ") + kTokenRota);
    EXPECT_EQ(confirma.header("Content-Type"), "application/json");
    // The liberation has no data of its own: the route is in the address, where :idRoute became
    // R-77, and the body is an empty object.
    EXPECT_EQ(provedor.requests()[1].body, "{}");
    EXPECT_TRUE(mostrou(*tela, "Integração Monitoramento de Viagens..", CorLinha::Preto));
    EXPECT_TRUE(mostrou(*tela, "Carregamento de Pedidos confirmado", CorLinha::Verde));
    EXPECT_TRUE(mostrou(*tela,
                        "Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi "
                        "Liberada pelo sistema de monitoramento",
                        CorLinha::Destaque));
    auto l = logs();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].recurso, "confirmarCarregamento");
    EXPECT_EQ(l[0].identificador, "Confirmação de Careregamento Concluído INCLUSÃO");
    EXPECT_EQ(l[0].chave, "15901");
    EXPECT_EQ(net::Json::parse(l[0].envio), net::Json::parse(confirma.body));
    // The liberation accepted in an "Envia" run is logged under this name, whereas the one sent by
    // "Resolve" from state 1 is logged as liberarViagem. Both names have the same path in SetUp.
    EXPECT_EQ(l[1].recurso, "consultarliberacaoViagem");
    EXPECT_EQ(l[1].identificador, "Liberação de Viagem Concluído INCLUSÃO");
    EXPECT_EQ(l[1].envio, provedor.url("/rotas/R-77/liberacao")) << "the request's address is logged";

    // Still pending at the provider: the state stays 2.
    provedor.replyTo("GET", "/rotas/R-77/situacao", {200, R"({"status": "PROCESSING", "detail": {"status": "DONE"}})"});
    tela->btnCorrigeClick(nullptr);
    EXPECT_EQ(ultima(*tela).texto, "Processo de Liberação Viagem pendente no Pathfind");
    EXPECT_EQ(ultima(*tela).cor, CorLinha::Destaque);
    EXPECT_EQ(estadoRomaneio(), 2);
    // A pending answer writes a console line but no log row, so repeated checks do not fill the
    // log.
    EXPECT_EQ(logs().size(), 2u);

    provedor.replyTo("GET", "/rotas/R-77/situacao", {200, R"({"status": "DONE"})"});
    tela->btnCorrigeClick(nullptr);
    EXPECT_EQ(estadoRomaneio(), 3);
    EXPECT_EQ(ultima(*tela).texto, "Processo de Liberação de Viagem Concluído");
    EXPECT_EQ(logs().back().identificador, "Processo de Liberação de Viagem Concluído INCLUSÃO");

    // A refused reversal keeps the state and logs nothing.
    const std::string conflito = R"({"status": "LOCKED", "message": "rota em execução"})";
    provedor.replyTo("POST", "/rotas/R-77/reversao", {409, conflito});
    dialogos.answer(ui::mrYes);
    tela->btnCancelaClick(nullptr);
    EXPECT_EQ(ultima(*tela).texto, "statuscode: 409 error: " + conflito);
    EXPECT_EQ(ultima(*tela).cor, CorLinha::Vermelho);
    EXPECT_EQ(estadoRomaneio(), 3);
    // Still the three rows of the steps that succeeded: confirmation, liberation and its
    // conclusion.
    EXPECT_EQ(logs().size(), 3u);

    provedor.replyTo("POST", "/rotas/R-77/reversao", {200, R"({"status": "REVERTED"})"});
    dialogos.answer(ui::mrYes);
    tela->btnCancelaClick(nullptr);
    // Back at 0, the state from which "Envia" starts a new cycle.
    EXPECT_EQ(estadoRomaneio(), 0);
    EXPECT_EQ(ultima(*tela).texto, "Liberação de Viagem Cancelada");
    EXPECT_EQ(logs().back().identificador, "Processo de Cancelamento da Liberação de Viagem Concluído INCLUSÃO");
    tela->Free();
}

// A failed step leaves two lines: its own, with the provider's answer in it, and then the
// handler's, chosen by status code. 404 and 401 have their own texts and 500 gives a blank one.
// The log row's situation follows the code as well: 500 is put down to the server, 404 and 401 to
// the client.
TEST_F(ConsoleViagensTest, AFailedStepEndsInTheSilentAbortAndTheHandlerLogsItsPendingFields) {
    struct Caso {
        int status;
        const char* linhaHandler;
        const char* situacao;
    } casos[] = {
        {500, "", "Integração Pendente (Servidor)"},
        {404, "Falha de Comunicação, verifique a URL no Cadastro de API", "Integração Pendente (Cliente)"},
        {401, "Acesso não Autorizado, verifique as Credenciais no Cadastro de API", "Integração Pendente (Cliente)"},
    };
    for (const Caso& c : casos) {
        // Every pass starts from new rows, so the expected single log row and state 0 hold for
        // each code and not just the first.
        SetUp();
        provedor.replyTo("POST", "/carregamento", {c.status, R"({"erro": "rota desconhecida"})"});
        auto tela = console(kEmpresaP, kRomaneioP);
        tela->btn_EnviaClick(nullptr);
        const auto& linhas = tela->estado.linhas;
        // Must stay an ASSERT: size() is unsigned, so size() - 2 on a shorter list would wrap
        // around and index far outside it.
        ASSERT_GE(linhas.size(), 2u);
        EXPECT_EQ(linhas[linhas.size() - 2].texto,
                  std::string("Atenção! Falha na Confirmação do Carregamento de Pedidos - ") +
                      R"({"erro": "rota desconhecida"})" + ", verique no console de integração");
        EXPECT_EQ(linhas.back().texto, c.linhaHandler) << c.status;
        EXPECT_EQ(linhas.back().cor, CorLinha::Vermelho);
        EXPECT_EQ(estadoRomaneio(), 0);
        EXPECT_EQ(provedor.requestCount(), 1u) << "the liberation is not asked";
        const auto l = logs();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].recurso, "confirmarCarregamento");
        EXPECT_EQ(l[0].identificador, "Confirmação de Careregamento Pendente INCLUSÃO");
        EXPECT_EQ(l[0].situacao, c.situacao) << c.status;
        EXPECT_EQ(l[0].chave, "15901");
        EXPECT_EQ(net::Json::parse(l[0].envio)[0]["idRoute"], "R-77");
        tela->Free();
        TearDown();
        // The server outlives the rollback; without this the second pass would count two requests
        // where one is expected.
        provedor.clearRequests();
    }
}

TEST_F(ConsoleViagensTest, ALiberationAnswered200FailsAndResolveRetriesItFromState1) {
    provedor.replyTo("POST", "/carregamento", {200, "{}"});
    // The same body with 202 would be accepted. The code alone makes this a failure, after the
    // confirmation has already moved the state to 1.
    provedor.replyTo("POST", "/rotas/R-77/liberacao", {200, R"({"status": "QUEUED"})"});
    auto tela = console(kEmpresaP, kRomaneioP);
    tela->btn_EnviaClick(nullptr);
    EXPECT_EQ(estadoRomaneio(), 1);
    EXPECT_TRUE(mostrou(*tela, R"(Atenção! Falha na Liberação da Viagem - {"status": "QUEUED"})", CorLinha::Vermelho));
    // Copied, because logs() returns a temporary vector and a pointer or reference into it would
    // dangle after this statement.
    const LinhaLogViagem pendente = logs().back();
    EXPECT_EQ(pendente.recurso, "liberarViagem") << "logged under the step's own name";
    EXPECT_EQ(pendente.identificador, "Liberação de Viagem Pendente INCLUSÃO");
    // A pending liberation has no body worth keeping, so the address is logged with a prefix;
    // after a successful "Envia" the address stands there alone.
    EXPECT_EQ(pendente.envio, "Apenas url: " + provedor.url("/rotas/R-77/liberacao"));

    // The failure does not carry over: the next button runs its steps.
    provedor.replyTo("POST", "/rotas/R-77/liberacao", {202, "{}"});
    tela->btnCorrigeClick(nullptr);
    EXPECT_EQ(estadoRomaneio(), 2);
    EXPECT_EQ(logs().back().recurso, "liberarViagem");
    EXPECT_EQ(logs().back().identificador, "Liberação de Viagem Concluído INCLUSÃO");
    tela->Free();
}

TEST_F(ConsoleViagensTest, AFailedValidationDoesNotStopTheNextButton) {
    auto tela = console(kEmpresaP, kRomaneioP);
    tela->btnCorrigeClick(nullptr);  // state 0: refused, vErro set
    ASSERT_TRUE(tela->estado.vErro);
    // Changed while the console is open: the second press has to act on the state now in the
    // table, not on the 0 that the first one saw.
    estadoRomaneio(kRomaneioP, 1);
    provedor.replyTo("POST", "/rotas/R-77/liberacao", {202, "{}"});
    tela->btnCorrigeClick(nullptr);
    // One request in total shows two things: the refused press sent nothing, and from state 1
    // "Resolve" sends the liberation without repeating the confirmation.
    EXPECT_EQ(provedor.requestCount(), 1u) << "the liberation went out";
    EXPECT_EQ(estadoRomaneio(), 2);
    tela->Free();
}

TEST_F(ConsoleViagensTest, TheButtonsAreDisabledDuringARunAndASecondPressDoesNothing) {
    provedor.replyTo("POST", "/carregamento", {200, "{}"});
    provedor.replyTo("POST", "/rotas/R-77/liberacao", {202, "{}"});
    auto tela = console(kEmpresaP, kRomaneioP);
    std::vector<bool> habilitado;
    // Keeps the original output before it is replaced, so the wrapper can still pass the lines on.
    auto mostra = tela->estado.saida;
    // Runs for each line written during the run, which gives a moment to look at the buttons and
    // press again while the run is under way. If that press were not ignored, its own lines would
    // come back here and nest further runs, and more than two requests would be counted. The
    // lambda holds locals by reference, so it must not be called after the test returns.
    tela->estado.saida = [&](const std::string& t, CorLinha c) {
        habilitado.push_back(tela->btn_Envia->isEnabled() || tela->btnCorrige->isEnabled() ||
                             tela->btnCancela->isEnabled());
        tela->btn_EnviaClick(nullptr);  // the click a processed event would bring
        mostra(t, c);
    };
    tela->btn_EnviaClick(nullptr);
    EXPECT_EQ(provedor.requestCount(), 2u) << "one run only";
    // Without this the loop below would pass on an empty list, even if no line had ever reached
    // the wrapper.
    ASSERT_FALSE(habilitado.empty());
    for (bool h : habilitado) EXPECT_FALSE(h);
    EXPECT_TRUE(tela->btn_Envia->isEnabled());
    EXPECT_FALSE(tela->emExecucao());
    tela->Free();
}

TEST_F(ConsoleViagensTest, HeadlessRunWritesToTheManagersLogWhileItIsVisible) {
    ui::ScriptedDialogs dialogos;
    provedor.replyTo("POST", "/carregamento", {200, "{}"});
    provedor.replyTo("POST", "/rotas/R-77/liberacao", {202, "{}"});
    {
        // Without the manager the console's own log holds the lines.
        const ResultadoEnvioViagem r = EnviaViagemMonitoramento(nullptr, kEmpresaP, kRomaneioP, http);
        EXPECT_NE(r.log.find("Carregamento de Pedidos confirmado"), std::string::npos) << r.log;
        EXPECT_FALSE(r.vViagemFaturada);
        EXPECT_EQ(estadoRomaneio(), 2);
    }
    // The run above left state 2, in which "Envia" is refused, so the second run needs the state
    // put back to 0.
    estadoRomaneio(kRomaneioP, 0);
    auto* manager = ui::create<TF_eDoc>(nullptr, http);
    ui::FormRef<TF_eDoc> guarda(manager);
    // The lines go to the manager while it is visible, so it has to be shown before the run; r.log
    // is then expected to be empty.
    manager->Show();
    ASSERT_TRUE(manager->isVisible());
    const ResultadoEnvioViagem r = EnviaViagemMonitoramento(manager, kEmpresaP, kRomaneioP, http);
    EXPECT_EQ(r.log, "") << "every line went to the manager";
    const std::string doManager = manager->RichProgresso->toPlainText().toStdString();
    EXPECT_NE(doManager.find("Integração Monitoramento de Viagens.."), std::string::npos) << doManager;
    EXPECT_NE(doManager.find("Carregamento de Pedidos confirmado"), std::string::npos) << doManager;
    EXPECT_EQ(estadoRomaneio(), 2);

    // Trafegus: authenticated, then its first step finds no resource and nothing is sent.
    provedor.clearRequests();
    const ResultadoEnvioViagem t = EnviaViagemMonitoramento(manager, kEmpresaT, kRomaneioT, http);
    EXPECT_FALSE(t.vViagemFaturada);
    EXPECT_NE(manager->RichProgresso->toPlainText().toStdString().find(
                  "Atenção, recurso BuscarVeiculo não parametrizado na API 9402, verifique no console de Integração."),
              std::string::npos);
    EXPECT_EQ(provedor.requestCount(), 0u);
    manager->Free();
}

TEST_F(ConsoleViagensTest, AnUntrustedCertificateOrATimeOutEndsTheStepInRed) {
    // The server's certificate comes from one authority while the client's bundle holds the other,
    // so the handshake cannot succeed.
    TestCertificateAuthority confiavel, estranha;
    LoopbackServer tls(estranha.issue());
    LoopbackServer lento;
    // The answer takes 3000 ms against a limit of 300 ms, so the client gives up long before it
    // arrives.
    lento.reply({200, "{}", "application/json", {}, std::chrono::milliseconds(3000)});
    net::Settings curto = http;
    curto.totalTimeoutMs = 300;
    curto.caBundleFile = confiavel.caFile().string();
    // Both passes can press "Envia" because a failed confirmation leaves the state at 0; the
    // address is simply overwritten for the second server.
    for (const LoopbackServer* servidor : {&tls, &lento}) {
        bancoIntegracoes().execute("update orbek_mat.integracao_api set url = $1 where id_integracao_api = 9401",
                                   {servidor->baseUrl()});
        auto tela = console(kEmpresaP, kRomaneioP, &curto);
        tela->btn_EnviaClick(nullptr);
        bool falhou = false;
        // rfind with position 0 is a prefix test: what follows the dash depends on the transport
        // error and is not compared.
        for (const LinhaConsole& l : tela->estado.linhas)
            falhou = falhou || (l.cor == CorLinha::Vermelho &&
                                l.texto.rfind("Atenção! Falha na Confirmação do Carregamento de Pedidos - ", 0) == 0);
        EXPECT_TRUE(falhou) << servidor->baseUrl();
        for (const LinhaConsole& l : tela->estado.linhas) EXPECT_EQ(l.texto.find(kTokenRota), std::string::npos);
        EXPECT_EQ(estadoRomaneio(), 0);
        EXPECT_EQ(logs().back().identificador, "Confirmação de Careregamento Pendente INCLUSÃO");
        tela->Free();
    }
    // The refusal happens during the handshake, before a request with the token in its header
    // could be sent.
    EXPECT_EQ(tls.requestCount(), 0u) << "nothing reaches a peer that is not trusted";
}

TEST_F(ConsoleViagensTest, ALayoutOutsideTheRestProvidersFindsNoApiAndCallsNoStep) {
    // The API id column of the company still holds 9401. The layout letter decides whether it is
    // used, so 'R' gives API id 0, and that 0 turns up in the message about Authenticate.
    bancoIntegracoes().execute("update orbek_ven.parametros set layout_integracao = 'R' where codigo_empresa = 1591");
    auto tela = console(kEmpresaP, kRomaneioP);
    EXPECT_EQ(tela->estado.vIdApi, 0);
    tela->btn_EnviaClick(nullptr);
    EXPECT_TRUE(mostrou(*tela, "Atenção, recurso login não parametrizado no Console de Integração", CorLinha::Vermelho));
    EXPECT_TRUE(mostrou(*tela,
                        "Atenção, recurso Authenticate não parametrizado na API 0, verifique no console de Integração.",
                        CorLinha::Vermelho));
    // The same blank line as after a 500: the handler has no text of its own for this ending, so
    // the reasons stand in the lines before it.
    EXPECT_EQ(ultima(*tela).texto, "") << "the silent abort, blanked by the handler";
    EXPECT_EQ(provedor.requestCount(), 0u);
    EXPECT_EQ(estadoRomaneio(), 0);
    tela->Free();
}
