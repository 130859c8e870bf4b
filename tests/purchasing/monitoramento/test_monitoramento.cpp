// Monitoring requests of the order detail screen against a loopback monitoring platform: a new
// request through the priority dialog and the query of the property's open request, the receiving
// property's number, the pending and CAR refusals, a failed request recorded in state 3, the query
// button; the rules of the path choice and the pending check; the priority dialog.
#include "platform/net/http_client.h"
#include "tests/purchasing/detalhe/detalhe_fixture.h"

#include "frame/u_orbek_clausula_in.h"
#include "integrations/monitoringplatform/u_ordem_compra_detalhe_prioridade_monitoramento.h"
#include "platform/net/json.h"
#include "platform/ui/text.h"
#include "purchasing/ordem_compra_monitoramento_regras.h"
#include "tests/support/loopback_server.h"

#include <QTest>

using namespace orbek;
using namespace orbek::test;

namespace {

using ui::u;

// Built from year, month and day alone, so the order date carries no time of day.
db::DateTime hojeMonit() {
    const QDate d = QDate::currentDate();
    return data(d.year(), d.month(), d.day());
}

// Clicks "&Solicitar" (or "&Cancelar") of the priority dialog once it shows, after choosing the
// property of that row and typing the note.
void respondeDialogo(bool solicita, int linhaPropriedade = 0, const QString& nota = {}) {
    // Registers the answer and returns at once; the dialog comes later, during a button's click.
    // The arguments are therefore captured by copy, and the call has to stand before that click.
    whenShown(QStringLiteral("F_OrdemCompraDetalhePrioridadeMonitoramento"), [=](QWidget* w) {
        auto* dlg = static_cast<TF_OrdemCompraDetalhePrioridadeMonitoramento*>(w);
        // Record numbers start at 1 while the parameter counts rows from 0.
        dlg->Q_Propriedade.setRecNo(linhaPropriedade + 1);
        dlg->edtObservacao->setText(nota);
        if (solicita) dlg->btnSolicitar->Click();
        else dlg->B_Sair->Click();
    });
}

// Gives each test a loopback platform of its own and registers it in the integration tables, so
// the screen's requests reach the test server. The earlier network settings are kept in httpAntes
// and put back at the end.
struct MonitoramentoTest : DetalheTest {
    LoopbackServer plataforma;
    net::Settings httpAntes = net::defaultSettings();

    void SetUp() override {
        DetalheTest::SetUp();
        // The loopback platform speaks plain http: credentials go to it only because it is named.
        net::Settings http = httpAntes;
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        net::setDefaultSettings(http);
        // Cleaning before the inserts as well as after the test lets a run start even if an
        // earlier one stopped halfway and left rows with these fixed ids.
        limpa();
        db::Database& d = dataBase();
        d.execute("insert into orbek_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio)"
                  " values (9601, 'SMGEO', $1, 'compras@planta', 'segredo', 'planta')",
                  {plataforma.baseUrl()});
        // Asking and querying share one path and differ by method: a POST creates the request, and
        // a GET with the request number after the path reads it.
        const std::vector<std::pair<const char*, const char*>> recursos = {
            {"autenticacao", "/api/auth"}, {"solicitacao", "/api/solicitacao"},
            {"solicitacao_consulta", "/api/solicitacao"}, {"monitoramento", "/api/monitoramento"}};
        int id = 9601;
        // The resources get ids 9601 to 9604, inside the range whose log rows limpa() deletes. The
        // path goes in the stored_procedure column.
        for (const auto& [nome, caminho] : recursos)
            d.execute("insert into orbek_mat.integracao_recurso (id_integracao_recurso, id_integracao_api,"
                      " nome_recurso, stored_procedure) values ($1, 9601, $2, $3)",
                      {id++, nome, caminho});
        parametrosCompra("utiliza_integracao_niceplanet = 1, niceplanet_id_api = 9601, niceplanet_codigo_unidade = 'U09'");
        // The codes by which the platform knows the producer and the farms. Property 9501 is sent
        // as 601, never by its own id, and 9502 has 602.
        d.execute("update orbek_pec.pecuarista set id_integracao = '501' where id_entidade = 9001");
        d.execute("update orbek_pec.propriedade_rural set codigo_fazenda_integracao = '601' where id_propriedade_rural = 9501");
        d.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, numero_car,"
                  " codigo_fazenda_integracao) values (9502, 9001, 'Retiro Teste', 'CAR-9502', '602')");
        // Each test starts with a working authentication and sets up only the replies it is about.
        plataforma.replyTo("POST", "/api/auth", {200, R"({"X-Token":"tok"})"});
    }
    void TearDown() override {
        DetalheTest::TearDown();
        limpa();
        // The default settings are shared by the whole process, so without this the tests that run
        // later would keep the exception for plain http.
        net::setDefaultSettings(httpAntes);
    }
    static void limpa() {
        db::Database& d = dataBase();
        // A request stored for a property alone has a null order, which no comparison with 9000
        // matches; the second condition is there for those rows.
        d.execute("delete from orbek_pec.ordem_compra_monitoramento where id_ordem_compra_gado >= 9000"
                  " or id_propriedade_rural in (9501, 9502)");
        // Log, resource and API are deleted in this order, each before the row it refers to.
        d.execute("delete from orbek_mat.integracao_log where id_integracao_recurso between 9601 and 9699");
        d.execute("delete from orbek_mat.integracao_recurso where id_integracao_api = 9601");
        d.execute("delete from orbek_mat.integracao_api where id_integracao_api = 9601");
        d.execute("update orbek_pec.parametro_ordem_compra_gado set niceplanet_id_api = null,"
                  " niceplanet_codigo_unidade = null where codigo_empresa = 9");
        d.execute("update orbek_pec.pecuarista set id_integracao = null where id_entidade = 9001");
        // SetUp calls limpa() too, so this line is also what gives property 9501 its CAR number at
        // the start of a test.
        d.execute("update orbek_pec.propriedade_rural set codigo_fazenda_integracao = null, numero_car = 'CAR-9501'"
                  " where id_propriedade_rural = 9501");
        d.execute("delete from orbek_pec.propriedade_rural where id_propriedade_rural = 9502");
    }
    // A stored request of the order (or of the property alone when ordem is 0).
    static void solicitacao(double id, double ordem, double propriedade, const char* idSolicitacao, const char* situacao,
                            std::optional<double> monitoramento = std::nullopt) {
        dataBase().execute("insert into orbek_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento,"
                           " id_ordem_compra_gado, id_propriedade_rural, id_solicitacao, situacao_solicitacao,"
                           " id_monitoramento, data_solicitacao) values ($1, nullif($2, 0), $3, $4, $5, $6,"
                           " localtimestamp(0))",
                           {id, ordem, propriedade, idSolicitacao, situacao,
                            monitoramento ? db::Value(*monitoramento) : db::Value()});
    }
    // Counts by the start of the path, so "/api/solicitacao" also matches a query such as
    // "/api/solicitacao/123". The method keeps new requests and queries apart.
    size_t pedidosA(const std::string& metodo, const std::string& caminho) {
        size_t n = 0;
        for (const auto& r : plataforma.requests())
            if (r.method == metodo && r.path.rfind(caminho, 0) == 0) ++n;
        return n;
    }
    // Prepares both replies a query needs: the state of the request, and the monitoring found
    // under the same request number.
    void respondeConsulta(const char* id, const char* situacao, const char* monitoramento) {
        plataforma.replyTo("GET", std::string("/api/solicitacao/") + id,
                           {200, std::string(R"([{"status": "OK", "status_solicitacao": ")") + situacao +
                                     R"(", "data_conclusao": "2031-03-06 08:00:00"}])"});
        // The monitoring number is written without quotes, as a JSON number. In the PDF link the
        // raw string puts two backslashes before each slash. JSON parsing leaves one of them, so
        // the code that stores the link still has to remove it.
        plataforma.replyTo("GET", std::string("/api/monitoramento/") + id,
                           {200, std::string(R"([{"id": )") + monitoramento +
                                     R"(, "situacao": "1", "biomas": "Cerrado", "parecer": "Sem ressalvas",)"
                                     R"( "PDF": "https:\\/\\/x\\/r.pdf"}])"});
    }
};

// The rules work on a plain list, with no screen or database. The result is a position in that
// list, counted from 0, and an empty result means that a new request must be made.
TEST(MonitoramentoRegras, PathChoiceAndPendingCheck) {
    // Newest first: an open request of the receiving property (9502) above the main one's.
    const std::vector<SolicitacaoListada> lista = {
        {9502, "1", false}, {9501, "2", true}, {9501, "0", false}, {9503, "3", false}};
    struct Caso {
        const char* nome;
        BotaoMonitoramento botao;
        double propriedade;
        std::optional<int> esperado;
    };
    const std::vector<Caso> casos = {
        {"receiving property's open request is queried", BotaoMonitoramento::Recebimento, 9502, 0},
        {"main property's newest request is answered: new request", BotaoMonitoramento::Principal, 9501, std::nullopt},
        {"new-request button never queries", BotaoMonitoramento::Nova, 9502, std::nullopt},
        {"refused request: new request", BotaoMonitoramento::Principal, 9503, std::nullopt},
        {"property without requests", BotaoMonitoramento::Principal, 9504, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(SolicitacaoAConsultar(lista, c.botao, c.propriedade), c.esperado);
    }
    // The main property's newest request decides even when another property's request is newer.
    EXPECT_EQ(SolicitacaoAConsultar({{9502, "2", true}, {9501, "1", false}}, BotaoMonitoramento::Principal, 9501), 1);

    // The pending check goes through all the requests of the property, while the path choice stops
    // at the newest. For 9501 the choice is a new request, and this check is what then stops it.
    EXPECT_TRUE(HaSolicitacaoPendente(lista, 9501));   // the older open request has no number
    EXPECT_TRUE(HaSolicitacaoPendente(lista, 9502));
    EXPECT_FALSE(HaSolicitacaoPendente(lista, 9503));  // refused: asking again is allowed
    EXPECT_FALSE(HaSolicitacaoPendente(lista, 9504));
}

TEST_F(MonitoramentoTest, NewRequestThroughTheDialogThenTheOpenRequestIsQueriedAndItsNumberSaved) {
    insereOrdem(9001, "PE", hojeMonit());
    // The priority starts at 0, so the 1 read from the order later can only come from the dialog.
    dataBase().execute("update orbek_pec.ordem_compra_gado set prioridade_solicitacao = 0 where id_ordem_compra_gado = 9001");
    plataforma.replyTo("POST", "/api/solicitacao",
                       {200, R"({"insert_id": 123, "status_solicitacao": "1", "status": "OK"})"});
    Detalhe d(9001);
    d.mostraEmEdicao();
    ui::ScriptedDialogs dialogos;

    // No request yet: the main property's button asks for a new one, urgent, with the note.
    whenShown(QStringLiteral("F_OrdemCompraDetalhePrioridadeMonitoramento"), [](QWidget* w) {
        auto* dlg = static_cast<TF_OrdemCompraDetalhePrioridadeMonitoramento*>(w);
        EXPECT_FALSE(dlg->pnlPropriedade->isVisibleTo(dlg));  // one property offered
        dlg->rdgPrioridade->setItemIndex(1);
        dlg->edtObservacao->setText(u("embarque amanhã"));
        dlg->btnSolicitar->Click();
    });
    d->btnIntegracaoNicePlanet->Click();
    // The next line reads the last request received, so the test must stop here if none came. The
    // authentication goes first, which leaves the new request at the end of the list.
    ASSERT_EQ(pedidosA("POST", "/api/solicitacao"), 1u);
    const net::Json enviado = net::Json::parse(plataforma.requests().back().body);
    EXPECT_EQ(enviado["propriedade"], "601");
    EXPECT_EQ(enviado["unidade_origem"], "U09");
    EXPECT_EQ(enviado["prioridade"], "1");
    EXPECT_EQ(enviado["observacoes"], u("embarque amanhã").toStdString());
    EXPECT_EQ(d.ordem()["PRIORIDADE_SOLICITACAO"].asFloat(), 1);
    // In SQL a null joined with || makes the whole text null, so this one comparison also shows
    // that all the joined columns are filled. The user, the date and the missing number are turned
    // into true or false for that reason.
    EXPECT_EQ(texto("select id_ordem_compra_gado || '|' || id_propriedade_rural || '|' || id_solicitacao || '|' ||"
                    " situacao_solicitacao || '|' || (usuario_solicitacao = upper(session_user)) || '|' ||"
                    " (data_solicitacao is not null) || '|' || (id_monitoramento is null)"
                    " from orbek_pec.ordem_compra_monitoramento where id_ordem_compra_gado = 9001"),
              "9001|9501|123|1|true|true|true");
    ASSERT_EQ(d->Q_OrdemCompraMonitoramento.RecordCount(), 1);
    // The caption follows the state of the request: it offers a query while the request is open
    // and returns to asking once it is answered.
    EXPECT_EQ(d->btnIntegracaoNicePlanet->text(), u("Consultar Monitoramento"));

    // The request is open: the same button queries it; answered, the number reaches the order.
    respondeConsulta("123", "2", "900");
    d->btnIntegracaoNicePlanet->Click();
    EXPECT_EQ(pedidosA("POST", "/api/solicitacao"), 1u);  // no second request
    EXPECT_EQ(texto("select situacao_solicitacao || '|' || id_monitoramento || '|' || situacao_monitoramento || '|' ||"
                    " bioma || '|' || parecer || '|' || link_pdf_resultado || '|' || to_char(data_conclusao, 'DD/MM/YYYY')"
                    " from orbek_pec.ordem_compra_monitoramento where id_ordem_compra_gado = 9001"),
              "2|900|1|Cerrado|Sem ressalvas|https://x/r.pdf|06/03/2031");
    // The number of the main property goes to its own column, and the receiving one stays null,
    // shown here as "-".
    EXPECT_EQ(texto("select numero_monitoramento_tac || '|' || coalesce(numero_monit_tac_receb, '-')"
                    " from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
              "900|-");
    // The number is already in the table, yet the order is still in edit, so saving it did not end
    // the user's editing.
    EXPECT_EQ(d.ordem().State(), db::DataSetState::Edit);
    EXPECT_EQ(d->btnIntegracaoNicePlanet->text(), u("Solicitar Monitoramento"));
}

// The two properties keep their requests and numbers apart: the receiving property's button must
// neither query the main property's request nor fill its column.
TEST_F(MonitoramentoTest, AnsweredReceivingPropertyRequestFillsTheReceivingNumber) {
    insereOrdem(9001, "PE", hojeMonit());
    dataBase().execute("update orbek_pec.ordem_compra_gado set id_propriedade_rural_receb = 9502 where id_ordem_compra_gado = 9001");
    // The property's own open request, made elsewhere (no order), under a newer answered main one.
    solicitacao(9801, 0, 9502, "77", "1");
    solicitacao(9802, 9001, 9501, "70", "2", 850);
    respondeConsulta("77", "2", "910");
    Detalhe d(9001);
    d.mostraEmEdicao();
    // Both property numbers are stored under key 25, and the list checked next has two requests,
    // including the one that has no order.
    EXPECT_EQ(texto("select string_agg(numero::text, ',' order by numero) from orbek.clausula_in where chave = 25"),
              "9501,9502");
    ASSERT_EQ(d->Q_OrdemCompraMonitoramento.RecordCount(), 2);
    ui::ScriptedDialogs dialogos;
    d->btnSolicitacaoReceb->Click();
    EXPECT_EQ(pedidosA("GET", "/api/solicitacao/77"), 1u);
    // The query also ties the request to this order: 9801 was stored without one and now carries
    // 9001.
    EXPECT_EQ(texto("select id_ordem_compra_gado || '|' || id_monitoramento from orbek_pec.ordem_compra_monitoramento"
                    " where id_ordem_compra_monitoramento = 9801"),
              "9001|910");
    // The main property's request already had number 850, but that is not copied along: its column
    // on the order stays empty.
    EXPECT_EQ(texto("select coalesce(numero_monitoramento_tac, '-') || '|' || numero_monit_tac_receb"
                    " from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
              "-|910");
}

// The refusals come in turn on the same screen, and the checks at the end cover all of them: no
// call to the platform, not even to authenticate, and no new row.
TEST_F(MonitoramentoTest, RefusalsAskNothingAndWriteNothing) {
    insereOrdem(9001, "PE", hojeMonit());
    dataBase().execute("update orbek_pec.ordem_compra_gado set id_propriedade_rural_receb = 9502 where id_ordem_compra_gado = 9001");
    // An open request of the main property. The receiving property, second row of the dialog, has
    // none.
    solicitacao(9801, 9001, 9501, "70", "1");
    Detalhe d(9001);
    d.mostraEmEdicao();
    ui::ScriptedDialogs dialogos;

    // "Nova" always asks for a new request: the main property's open one stops it.
    respondeDialogo(true, 0);
    EXPECT_THROW(d->bNovaSolicitacao->Click(), SilentAbort);
    EXPECT_EQ(dialogos.texts().last(), u("Operação não permitida! Já existe uma Solicitação Pendente"));

    // Cancelling the dialog stops silently.
    const int mensagens = dialogos.texts().size();
    respondeDialogo(false, 1);
    EXPECT_THROW(d->bNovaSolicitacao->Click(), SilentAbort);
    EXPECT_EQ(dialogos.texts().size(), mensagens);

    // A property without CAR.
    dataBase().execute("update orbek_pec.propriedade_rural set numero_car = null where id_propriedade_rural = 9502");
    // Property 9502 has no pending request, so this attempt passes that check and is stopped by
    // the missing CAR number alone.
    respondeDialogo(true, 1);
    EXPECT_THROW(d->bNovaSolicitacao->Click(), SilentAbort);
    EXPECT_EQ(dialogos.texts().last(),
              u("É Necessário informar o número do car, verifique o cadastro da propriedade rural!"));

    EXPECT_EQ(plataforma.requestCount(), 0u);
    EXPECT_EQ(texto("select count(*) from orbek_pec.ordem_compra_monitoramento where id_ordem_compra_gado = 9001"), "1");
    // A refusal must not leave a half-filled new row open in the list of requests.
    EXPECT_EQ(d->Q_OrdemCompraMonitoramento.State(), db::DataSetState::Browse);
}

// A failure of the platform is stored as a request of its own, in contrast to the refusals, which
// write nothing.
TEST_F(MonitoramentoTest, FailedRequestIsRecordedInStateThreeAndDoesNotBlockTheNextOne) {
    insereOrdem(9001, "PE", hojeMonit());
    plataforma.replyTo("POST", "/api/solicitacao", {500, R"({"message": "fora do ar"})"});
    Detalhe d(9001);
    d.mostraEmEdicao();
    ui::ScriptedDialogs dialogos;
    respondeDialogo(true);
    // No exception is expected here: the failure ends in a warning and a stored row, and the click
    // returns normally.
    d->btnIntegracaoNicePlanet->Click();
    EXPECT_EQ(texto("select situacao_solicitacao || '|' || coalesce(id_solicitacao, '-') || '|' || mensagem"
                    " from orbek_pec.ordem_compra_monitoramento where id_ordem_compra_gado = 9001"),
              "3|-|Erro HTTP 500 - fora do ar");
    EXPECT_EQ(dialogos.messages().back().type, ui::MsgType::Warning);

    // The same route gets a new answer, as if the platform were back. Its state "0" also counts as
    // open.
    plataforma.replyTo("POST", "/api/solicitacao", {200, R"({"insert_id": 124, "status_solicitacao": "0"})"});
    respondeDialogo(true);
    d->btnIntegracaoNicePlanet->Click();
    // The failed row stays as it was, without a request number, and the second request gets a row
    // of its own with state and number from the reply.
    EXPECT_EQ(texto("select string_agg(situacao_solicitacao || ':' || coalesce(id_solicitacao, '-'), ','"
                    " order by id_ordem_compra_monitoramento) from orbek_pec.ordem_compra_monitoramento"
                    " where id_ordem_compra_gado = 9001"),
              "3:-,0:124");
}

// This button opens no priority dialog: it queries the request the list stands on, and the test
// registers no answer for a dialog.
TEST_F(MonitoramentoTest, QueryButtonMirrorsTheCurrentRequestAndMovesItsNumberToTheOrder) {
    insereOrdem(9001, "PE", hojeMonit());
    solicitacao(9801, 9001, 9501, "55", "1");
    respondeConsulta("55", "2", "930");
    Detalhe d(9001);
    d.mostraEmEdicao();
    ui::ScriptedDialogs dialogos;
    d->btnAtualizaSolicitacao->Click();
    EXPECT_EQ(texto("select situacao_solicitacao || '|' || id_monitoramento || '|' || situacao_monitoramento"
                    " from orbek_pec.ordem_compra_monitoramento where id_ordem_compra_monitoramento = 9801"),
              "2|930|1");
    EXPECT_EQ(texto("select numero_monitoramento_tac from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
              "930");
    // After the update the list still stands on the request that was queried, and its monitoring
    // details have been loaded.
    EXPECT_EQ(d->Q_OrdemCompraMonitoramento.FieldByName("ID_ORDEM_COMPRA_MONITORAMENTO").asFloat(), 9801);
    EXPECT_EQ(d->Q_Monitoramento.RecordCount(), 1);
}

// One dialog object is shown three times, so a confirmation or a property list left over from the
// previous case would be noticed.
TEST_F(MonitoramentoTest, PriorityDialogOffersThePropertiesAndIsConfirmedOnlyBySolicitar) {
    auto* dlg = ui::create<TF_OrdemCompraDetalhePrioridadeMonitoramento>(nullptr);
    EXPECT_EQ(dlg->ToolBar1->row()->indexOf(dlg->btnSolicitar) < dlg->ToolBar1->row()->indexOf(dlg->B_Sair), false);
    struct Caso {
        const char* nome;
        std::vector<db::Value> propriedades;
        int fecha;  // 0 "&Solicitar", 1 "&Cancelar", 2 the window's close box
        bool painel;
    };
    const std::vector<Caso> casos = {{"one property, confirmed", {9501.0}, 0, false},
                                     {"two properties, cancelled", {9501.0, 9502.0}, 1, true},
                                     {"close box", {9501.0}, 2, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The dialog takes its properties from the numbers under key 26. They are cleared first,
        // or those of the previous case would add up.
        LimpaClausulaIn(26);
        InsereClausulaIn(26, c.propriedades);
        dlg->setPrioridade(1);
        // ShowModal blocks, so the closing action is scheduled before it and runs while the dialog
        // is open. Capturing by reference is enough, because ShowModal returns before this pass of
        // the loop ends.
        later([&] {
            dlg->edtObservacao->setText(QStringLiteral("nota"));
            if (c.fecha == 0) dlg->btnSolicitar->Click();
            else if (c.fecha == 1) dlg->B_Sair->Click();
            else dlg->close();
        });
        // Starts as the opposite of what is expected, so the check after the dialog fails if
        // nothing set the flag.
        dlg->vConfirmaSolicitacao = c.fecha != 0;  // cleared by the show
        dlg->ShowModal();
        EXPECT_EQ(dlg->vConfirmaSolicitacao, c.fecha == 0);
        EXPECT_EQ(dlg->pnlPropriedade->isVisibleTo(dlg), c.painel);
        EXPECT_EQ(dlg->Q_Propriedade.RecordCount(), static_cast<int>(c.propriedades.size()));
        EXPECT_EQ(dlg->Q_Propriedade.FieldByName("ID_PROPRIEDADE_RURAL").asFloat(), 9501);
        // The priority given before the show is still there whichever way the dialog was closed.
        EXPECT_EQ(dlg->Prioridade(), QStringLiteral("1"));
    }
    // "&Solicitar" stands before "&Cancelar" on the tool bar.
    EXPECT_LT(dlg->ToolBar1->row()->indexOf(dlg->btnSolicitar), dlg->ToolBar1->row()->indexOf(dlg->B_Sair));
    EXPECT_EQ(dlg->B_Sair->text(), u("&Cancelar"));
    // The dialog was created without an owner, so the test frees it itself.
    dlg->Free();
}

} // namespace
