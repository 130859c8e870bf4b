// The checks before saving or deleting a purchase order, through the list's order query as every
// screen posts it: the slaughter-date window around the server's date (calendar moves included),
// the taxpayer-registry answers, receipts and producer notes following a new property only when
// the save goes through, the other refusals that matter, and the clean-up of a deleted order's
// modification records.
#include "../purchasing_fixture.h"

#include "platform/db/errors.h"
#include "platform/net/http_client.h"
#include "platform/ui/clock.h"
#include "platform/ui/messages.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/validacao_ordem_compra.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/loopback_server.h"

#include <QPointer>

using namespace orbek;
using namespace orbek::test;

namespace {

// The list shown modelessly into F_OrdemCompra, its calendar on 15/03/2031 and the test line.
struct Lista {
    // The form is stored in the global before Show, so code that reaches it through F_OrdemCompra
    // while it opens finds this instance. The loop looks for the row holding kLinha; if there is
    // none, the combo box keeps its initial choice and the close-up handler is not called.
    Lista() {
        l = ui::create<TF_OrdemCompra>(nullptr);
        F_OrdemCompra = l;
        l->Show();
        l->cxDatePeriodo->setDate(QDate(2031, 3, 15));
        for (int r = 0; r < l->Q_Empresa.RecordCount(); ++r)
            if (l->Q_Empresa.valueAt(r, l->Q_Empresa.FieldByName("ID_LINHA_PRODUCAO").index()).toDouble() == kLinha) {
                l->DBLookupComboBox1->setCurrentIndex(r);
                // The handler is called by hand, after the index is set, because it is what a
                // user's closing of the drop-down would run.
                l->DBLookupComboBox1CloseUp(l->DBLookupComboBox1);
            }
    }
    // QPointer turns null once the form is destroyed, so a form that has already gone is not freed
    // a second time.
    ~Lista() {
        if (l) l->Free();
    }
    TF_OrdemCompra* operator->() const { return l; }
    TF_OrdemCompra& operator*() const { return *l; }
    // Returns the form's own MainTable positioned on the order, not a copy: two calls on one Lista
    // give the same dataset, and the second call moves the cursor of the first. A failed Locate is
    // only recorded and the test runs on, with whatever row is current.
    db::Query& ordem(double numero) const {
        EXPECT_TRUE(l->MainTable.Locate("Número Ordem Compra", db::Value(numero)));
        return l->MainTable;
    }
    QPointer<TF_OrdemCompra> l;
};

// Column of the order's item in the calendar, counted from 0. With the period starting on the 1st,
// 15/03 is column 14. An order with no item gives -1.
int coluna(const TF_OrdemCompra& l, double numero) {
    for (const TPlannerItem& i : l.DBPlanner2->Items())
        if (i.Key.toDouble() == numero) return i.Column;
    return -1;
}

// Place of the order in Items(), which is the argument moveItem takes. It is an index and not a
// key, so the tests look it up again before each move instead of keeping it. An order with no item
// gives -1.
int indice(const TF_OrdemCompra& l, double numero) {
    const auto& items = l.DBPlanner2->Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].Key.toDouble() == numero) return static_cast<int>(i);
    return -1;
}

// Posts the row and applies it; false (row back as stored) when a check refused it.
bool grava(db::Query& ordem) {
    // Only SilentAbort counts as a refusal. Another exception from Post, or an error from
    // ApplyUpdates, leaves this function and fails the test instead of being taken for a refused
    // save.
    try {
        ordem.Post();
    } catch (const SilentAbort&) {
        // A refused Post must leave the row in edit or insert, with the user's values still there
        // to correct. Cancel then drops those values, so the next case starts from a row that is
        // not being edited.
        EXPECT_NE(ordem.State(), db::DataSetState::Browse);
        ordem.Cancel();
        return false;
    }
    // Post changes only the cached row. ApplyUpdates sends it to the database and CommitUpdates
    // then clears it from the pending changes, so the two must stay in this order.
    ordem.ApplyUpdates();
    ordem.CommitUpdates();
    return true;
}

// Base of the tests that need a database: it clears what earlier runs left on the 9000 range,
// freezes the server's clock and adds the properties that orders are moved to.
struct ValidacaoTest : PurchasingTest {
    void SetUp() override {
        db::Database& d = dataBase();
        // A transaction left open by an earlier failed test would otherwise take in the deletes
        // below, and they would be lost if it were rolled back.
        if (d.InTransaction()) d.Rollback();
        // Rows that refer to test orders or properties are removed before the base class prepares
        // its own data, so leftovers of an interrupted run neither block that step nor count in
        // these tests.
        d.execute("delete from orbek_pec.nota_fiscal_produtor where id_ordem_compra_gado >= 9000");
        d.execute("delete from orbek_pec.recebimento_gado where id_ordem_compra_gado >= 9000");
        d.execute("delete from orbek_pec.lote_abate where id_ordem_compra_gado >= 9000");
        d.execute("delete from orbek_pec.historico_bloqueio_propriedade where id_propriedade_rural >= 9500");
        PurchasingTest::SetUp();
        // The server's clock reads 15/03/2031.
        ui::setServerTimeSource([] { return QDateTime(QDate(2031, 3, 15), QTime(9, 30)); });
        // A cached answer for this number would be used in place of a request, and the tests that
        // count requests would then see none.
        d.execute("delete from orbek.cache_cadastro where cnpj = '12345678000195'");
        // Entity 9002 gets two properties, so an order of his can switch between them; 9504 gives
        // entity 9001 a second one besides 9501. The rows may survive from an earlier test, hence
        // the conflict clause.
        d.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep) values "
                  "(9502, 9002, 'Fazenda Dois', '78700-000'), (9503, 9002, 'Retiro Dois', '78700-000'), "
                  "(9504, 9001, 'Sítio Um', '78700-000') on conflict do nothing");
    }
    void TearDown() override {
        // The time source is global to the process. Left in place, the fixed date would reach
        // tests of other fixtures.
        ui::setServerTimeSource({});
        PurchasingTest::TearDown();
    }
};

// With a limit of 10 days and the server on 15/03, the window runs from 05/03 to 25/03 with both
// ends included. The cases try each end and the day just beyond it.
TEST_F(ValidacaoTest, TheSlaughterDateMustLieWithinTheLimitAroundTheServersDate) {
    insereOrdem(9001, "PE", data(2031, 3, 15));
    Lista t;
    struct Caso {
        db::DateTime abate;
        bool aceita;
    };
    // dias_limite_abate of the test company is 10.
    const Caso casos[] = {{data(2031, 3, 26), false}, {data(2031, 3, 25) + 0.75, true}, {data(2031, 3, 5), true},
                          {data(2031, 3, 4), false}};
    // 25/03 + 0.75 is 18:00 on the last day and is still accepted, so the time of day does not
    // push a date out of the window. Each pass locates the order again and has its own dialog
    // script, so texts of one case do not show up in the next.
    for (const Caso& c : casos) {
        ui::ScriptedDialogs dialogos;
        db::Query& o = t.ordem(9001);
        o.Edit();
        o["Data Abate"].setAsDateTime(c.abate);
        EXPECT_EQ(grava(o), c.aceita) << c.abate.toString();
        if (!c.aceita)
            EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("A Data do Abate deve estar entre: 05/03/2031 A 25/03/2031")});
        else
            EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join("|").toStdString();
    }
    // The last case, 04/03, was refused, so the database must still hold the date of the case
    // before it.
    EXPECT_EQ(texto("select to_char(data_abate, 'DD/MM/YYYY') from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
              "05/03/2031");
    // Another server day moves the window with it.
    ui::setServerTimeSource([] { return QDateTime(QDate(2031, 3, 20), QTime(23, 59)); });
    ui::ScriptedDialogs dialogos;
    db::Query& o = t.ordem(9001);
    o.Edit();
    // The server now reads 20/03, so the last accepted day is 30/03 and this is one day too late.
    o["Data Abate"].setAsDateTime(data(2031, 3, 31));
    EXPECT_FALSE(grava(o));
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("A Data do Abate deve estar entre: 10/03/2031 A 30/03/2031")});
}

// moveItem does what a drag does, without a mouse. The refusal must show its message once, leave
// no pending change and leave the item on its old day.
TEST_F(ValidacaoTest, ACalendarMoveIsCheckedLikeAnyOtherSave) {
    insereOrdem(9001, "PE", data(2031, 3, 15));
    Lista t;
    ui::ScriptedDialogs dialogos;
    RoutedErrors erros;
    // Columns count from 0 and the calendar starts on 01/03, so column 25 is 26/03 and column 24
    // is 25/03, the last day allowed.
    t->DBPlanner2->moveItem(indice(*t, 9001), 25, 0);  // 26/03: outside the window
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("A Data do Abate deve estar entre: 05/03/2031 A 25/03/2031")});
    // The refusal has already told the user why. If its SilentAbort were also routed as an error,
    // a second message would follow.
    EXPECT_TRUE(erros.messages.empty());
    EXPECT_FALSE(t->MainTable.UpdatesPending());
    // Column 14 is 15/03: the item is back on the day the database still holds.
    EXPECT_EQ(coluna(*t, 9001), 14);
    EXPECT_EQ(texto("select to_char(data_abate, 'DD/MM') from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
              "15/03");
    t->DBPlanner2->moveItem(indice(*t, 9001), 24, 0);  // 25/03: inside
    EXPECT_EQ(texto("select to_char(data_abate, 'DD/MM') from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
              "25/03");
    // A move that is saved leaves the calendar text in the row complete, with an empty value after
    // "Ass:" when there is nothing to show there.
    EXPECT_EQ(t->MainTable["NUMERO_DESCRICAO_OC"].asString(), "O.C: Nº 9001<br>Pec: Rancheiro Um<br>Ass: <br>Cabeças: 10");
}

// Adds a local HTTP server in the registry's place and an order whose owner is a legal entity, the
// kind of owner whose registration is looked up. The server is a member, so it is already
// constructed when SetUp asks for its port.
struct RegistroTest : ValidacaoTest {
    LoopbackServer servidor;
    void SetUp() override {
        ValidacaoTest::SetUp();
        // The loopback registry speaks plain http: its address says so and the setting names it.
        net::Settings http = net::defaultSettings();
        // The rest of the default settings is kept; only the list of hosts allowed over plain http
        // is replaced.
        http.plainHttpCredentialHosts = {"127.0.0.1"};
        net::setDefaultSettings(http);
        dataBase().execute("update orbek_nfe.parametros set edoc_host = 'http://127.0.0.1', edoc_porta = $1 "
                           "where codigo_empresa = 1",
                           {std::to_string(servidor.port())});
        // The legal-entity rancher 9002 on his property 9502.
        insereOrdem(9001, "PE", data(2031, 3, 15), kLinha, "id_entidade_proprietario = 9002, id_propriedade_rural = 9502");
    }
    // Builds the registry's XML with the two values the cases vary. Status 111 with situation 1
    // lets the save go on, 111 with 0 refuses it as inactive, and 999 counts as not verified.
    static std::string resposta(const std::string& cStat, const std::string& cSit) {
        return "<retConsCad><infCons><cStat>" + cStat + "</cStat><xMotivo>x</xMotivo><infCad><IE>1</IE><cSit>" + cSit +
               "</cSit><xNome>RANCHEIRO DOIS</xNome><UF>MT</UF></infCad></infCons></retConsCad>";
    }
};

// Each case changes the property, which is what triggers the question, and then compares the
// dialog, the request sent and the property stored in the database.
TEST_F(RegistroTest, TheRegistrysAnswerLetsTheSaveGoOnOrStopsIt) {
    struct Caso {
        const char* nome;
        ScriptedReply resposta;
        const char* mensagem;  // null: saved
    };
    const Caso casos[] = {
        {"enabled", {200, resposta("111", "1")}, nullptr},
        {"not enabled", {200, resposta("111", "0")}, msg_validacao::CNPJInativo},
        {"no answer to judge by", {200, resposta("999", "")}, msg_validacao::CNPJNaoVerificado},
        {"service down", {503, ""}, msg_validacao::CNPJNaoVerificado},
    };
    Lista t;
    // The property now stored. It changes only after a successful save, so each case can pick the
    // other one and be a real change. The first case stores 9503; the three refused ones then try
    // 9502 and must leave 9503 in place.
    double propriedade = 9502;
    for (const Caso& c : casos) {
        // The "enabled" answer of the first case would otherwise be served from the cache, and the
        // later cases would send no request.
        dataBase().execute("delete from orbek.cache_cadastro where cnpj = '12345678000195'");
        servidor.clearRequests();
        servidor.enqueue(c.resposta);
        ui::ScriptedDialogs dialogos;
        db::Query& o = t.ordem(9001);
        o.Edit();
        const double nova = propriedade == 9502 ? 9503 : 9502;
        o["ID_PROPRIEDADE_RURAL"].setAsFloat(nova);
        EXPECT_EQ(grava(o), c.mensagem == nullptr) << c.nome;
        if (c.mensagem) {
            EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.nome;
        } else {
            propriedade = nova;
        }
        // This has to stop the test on failure, because front() on an empty list of requests is
        // undefined.
        ASSERT_EQ(servidor.requestCount(), 1u) << c.nome;
        const RecordedRequest r = servidor.requests().front();
        EXPECT_EQ(r.query.at("CNPJConsCad"), "12345678000195") << c.nome;
        EXPECT_EQ(r.query.at("UF"), "MT") << c.nome;
        EXPECT_EQ(texto("select id_propriedade_rural from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
                  db::formatFloat(propriedade))
            << c.nome;
    }
}

// A service that is down must hold back a new order just as it does a changed one. Post is called
// directly here, not through grava, so that the state after the refusal can be checked before the
// row is cancelled.
TEST_F(RegistroTest, ANewOrderOfALegalEntityIsNotSavedWithoutAnAnswer) {
    Lista t;
    servidor.reply({503, ""});
    ui::ScriptedDialogs dialogos;
    db::Query& o = t->MainTable;
    o.Append();
    o["Código Pecuarista"].setAsFloat(902);
    o["ID_ENTIDADE_PROPRIETARIO"].setAsFloat(9002);
    o["ID_PECUARISTA"].setAsFloat(9002);
    o["ID_PROPRIEDADE_RURAL"].setAsFloat(9502);
    o["Data Abate"].setAsDateTime(data(2031, 3, 15));
    EXPECT_THROW(o.Post(), SilentAbort);
    // The new row stays open with its values, so the user can try again without typing them anew.
    EXPECT_EQ(o.State(), db::DataSetState::Insert);
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(msg_validacao::CNPJNaoVerificado)});
    EXPECT_EQ(servidor.requestCount(), 1u);
    o.Cancel();
}

// The request counter is the proof here: it must stay at 0 for an unrelated field, reach 1 on the
// first new property and not move again.
TEST_F(RegistroTest, OnlyANewPropertyOfALegalEntityIsAskedAndADayOldAnswerServes) {
    Lista t;
    servidor.reply({200, resposta("111", "1")});
    // Another field changed: not asked.
    db::Query& o = t.ordem(9001);
    o.Edit();
    o["Observação"].setAsString("sem consulta");
    EXPECT_TRUE(grava(o));
    EXPECT_EQ(servidor.requestCount(), 0u);
    // The calendar text keeps the rancher's name as text inside its markup.
    EXPECT_NE(o["NUMERO_DESCRICAO_OC"].asString().find("<br>Pec: Rancheiro &lt;Dois&gt; &amp; C<br>"), std::string::npos)
        << o["NUMERO_DESCRICAO_OC"].asString();
    // A new property: asked once, then answered from the cache.
    for (double p : {9503.0, 9502.0}) {
        // 9502 to 9503 sends the request; the way back to 9502 finds the answer in the cache, as
        // both properties belong to the same entity and so share one taxpayer number.
        db::Query& r = t.ordem(9001);
        r.Edit();
        r["ID_PROPRIEDADE_RURAL"].setAsFloat(p);
        EXPECT_TRUE(grava(r));
    }
    EXPECT_EQ(servidor.requestCount(), 1u);
    // A natural person is never asked.
    insereOrdem(9002, "PE", data(2031, 3, 16));
    // Order 9002 was inserted after the first list was opened, so a second list is opened to find
    // it. From here on F_OrdemCompra points to that second form.
    Lista t2;
    db::Query& n = t2.ordem(9002);
    n.Edit();
    // Property 9504 is new to the order, so the change would trigger a request if the owner were a
    // legal entity.
    n["ID_PROPRIEDADE_RURAL"].setAsFloat(9504);
    EXPECT_TRUE(grava(n));
    EXPECT_EQ(servidor.requestCount(), 1u);
}

// The answer to the question is only an intention: receipts and notes may change only if every
// later check lets the order through. Each block has its own dialog script, so its texts start
// empty.
TEST_F(ValidacaoTest, ReceiptsAndProducerNotesFollowANewPropertyOnlyWhenTheSaveGoesThrough) {
    insereOrdem(9001, "PE", data(2031, 3, 15));
    dataBase().execute("insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
                       "id_entidade_proprietario, id_propriedade_rural) values (9001, 9001, 9001, 9501)");
    dataBase().execute("insert into orbek_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, "
                       "id_entidade, id_propriedade_rural) values (9001, 9001, 9001, 9501)");
    // Reads both properties in one text, receipt first: "9501/9501" means that neither has moved,
    // "9504/9504" that both have.
    const std::string propriedades =
        "select r.id_propriedade_rural || '/' || n.id_propriedade_rural from orbek_pec.recebimento_gado r, "
        "orbek_pec.nota_fiscal_produtor n where r.id_recebimento_gado = 9001 and n.id_nota_fiscal_produtor = 9001";
    Lista t;
    // Yes, but a later check refuses the save (26/03 is outside the window): nothing moves.
    {
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes);
        db::Query& o = t.ordem(9001);
        o.Edit();
        o["ID_PROPRIEDADE_RURAL"].setAsFloat(9504);
        o["Data Abate"].setAsDateTime(data(2031, 3, 26));
        EXPECT_FALSE(grava(o));
        // Two dialogs prove the order of the checks: the question about the receipts comes first
        // and the date refusal after it. Updating at the moment of the Yes would leave the
        // receipts on 9504 with the order still on 9501.
        ASSERT_EQ(dialogos.texts().size(), 2);
        EXPECT_EQ(dialogos.texts()[0], QString::fromUtf8(msg_validacao::AtualizaRecebimentos));
        EXPECT_EQ(texto(propriedades), "9501/9501");
    }
    // No: the save does not go on; neither the order nor its receipts and notes change.
    {
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrNo);
        db::Query& o = t.ordem(9001);
        o.Edit();
        o["ID_PROPRIEDADE_RURAL"].setAsFloat(9504);
        EXPECT_FALSE(grava(o));
        // One dialog only: answering No ends the save without a further message.
        EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(msg_validacao::AtualizaRecebimentos)});
        EXPECT_EQ(texto("select id_propriedade_rural from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"),
                  "9501");
        EXPECT_EQ(texto(propriedades), "9501/9501");
    }
    // Yes: the order moves to the other property and its receipts and notes follow.
    {
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes);
        db::Query& o = t.ordem(9001);
        o.Edit();
        o["ID_PROPRIEDADE_RURAL"].setAsFloat(9504);
        EXPECT_TRUE(grava(o));
        EXPECT_EQ(texto(propriedades), "9504/9504");
    }
    // Back, and yes: both follow.
    dataBase().execute("update orbek_pec.recebimento_gado set id_propriedade_rural = 9504 where id_recebimento_gado = 9001");
    {
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrYes);
        db::Query& o = t.ordem(9001);
        o.Edit();
        o["ID_PROPRIEDADE_RURAL"].setAsFloat(9501);
        EXPECT_TRUE(grava(o));
        EXPECT_EQ(dialogos.texts().size(), 1);
        EXPECT_EQ(texto(propriedades), "9501/9501");
    }
    // With a settlement the question is not asked.
    dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado) values (9001, 9001)");
    {
        // No answer is scripted, because none should be needed: the save must go through with the
        // dialog list empty.
        ui::ScriptedDialogs dialogos;
        db::Query& o = t.ordem(9001);
        o.Edit();
        o["ID_PROPRIEDADE_RURAL"].setAsFloat(9504);
        EXPECT_TRUE(grava(o));
        EXPECT_TRUE(dialogos.texts().isEmpty());
    }
}

// The cases run in sequence and build on each other's rows. The closed-schedule cases, for
// example, need the batches inserted by the first billing case, so their order matters.
TEST_F(ValidacaoTest, RefusalsOfTheOrdersStateAndParties) {
    insereOrdem(9001, "PE", data(2031, 3, 15));
    insereOrdem(9002, "PE", data(2031, 3, 15));
    Lista t;
    struct Caso {
        const char* nome;
        // Changes the database directly, before the order is located and edited, as another user's
        // work would.
        std::function<void()> prepara;
        std::function<void(db::Query&)> altera;
        QString mensagem;  // empty: saved
    };
    // A harmless change to a remark. When a case using it is refused, the reason is the prepared
    // state and not the edited field.
    auto obs = [](db::Query& o) { o["Observação"].setAsString("x"); };
    const Caso casos[] = {
        {"situation changed elsewhere",
         [] { dataBase().execute("update orbek_pec.ordem_compra_gado set situacao = 'FE' where id_ordem_compra_gado = 9001"); },
         obs, QString::fromUtf8(msg_validacao::SituacaoAtualizada)},
        {"one batch billed of two",
         [] {
             // Order 9002 gets two batches, of which only 9001 has a release date and a link to
             // the settlement. One billed batch out of two does not yet lock the order; the next
             // case completes the second and the save is refused.
             dataBase().execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_liberacao_fat) "
                                "values (9001, 9002, '2031-03-10'), (9002, 9002, null)");
             dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado) values (9002, 9002)");
             dataBase().execute("insert into orbek_pec.acerto_lote values (9002, 9001)");
         },
         obs, {}},
        {"both batches billed",
         [] {
             dataBase().execute("update orbek_pec.lote_abate set data_liberacao_fat = '2031-03-10' where id_lote_abate = 9002");
             dataBase().execute("insert into orbek_pec.acerto_lote values (9002, 9002)");
         },
         obs, QStringLiteral("Operação não Permitida!\nOrdem de Compra Faturada!")},
        {"closed schedule: another field", [] {
             // Clearing the release date on both batches undoes the billed state, so what the next
             // two cases meet is the closed schedule alone. It lets a remark change but not the
             // property.
             dataBase().execute("update orbek_pec.lote_abate set data_fechamento = '2031-03-10', data_liberacao_fat = null "
                                "where id_ordem_compra_gado = 9002");
         },
         obs, {}},
        {"closed schedule: another property", [] {},
         [](db::Query& o) { o["ID_PROPRIEDADE_RURAL"].setAsFloat(9504); },
         QString::fromUtf8(msg_validacao::EscalaFechada)},
        {"receiving property equal to the negotiated one", [] {},
         [](db::Query& o) { o["ID_PROPRIEDADE_RURAL_RECEB"].setAsFloat(9501); },
         QString::fromUtf8(msg_validacao::PropriedadeRecebimentoIgual)},
        {"blocked property",
         [] {
             dataBase().execute("insert into orbek_pec.historico_bloqueio_propriedade (id_historico_bloqueio_propriedade, "
                                "id_propriedade_rural, data, tipo, situacao_aprovacao, motivo) values "
                                "(9001, 9501, '2031-03-01', 'B', 'P', 'Embargo ambiental')");
         },
         obs, QStringLiteral("Atenção! Propriedade Rural Bloqueada!\rMotivo: Embargo ambiental")},
    };
    for (const Caso& c : casos) {
        c.prepara();
        // The order is chosen by words in the case's name: "batch" or "schedule" means 9002,
        // anything else 9001. Renaming a case can therefore run it against the wrong order.
        const double numero = std::string(c.nome).find("batch") != std::string::npos ||
                                      std::string(c.nome).find("schedule") != std::string::npos
                                  ? 9002
                                  : 9001;
        ui::ScriptedDialogs dialogos;
        db::Query& o = t.ordem(numero);
        o.Edit();
        c.altera(o);
        EXPECT_EQ(grava(o), c.mensagem.isEmpty()) << c.nome;
        EXPECT_EQ(dialogos.texts(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem}) << c.nome;
        // The first case leaves 9001 in another situation. It is put back to PE and the list is
        // searched again, so the loaded row agrees with the database; otherwise the later cases
        // would be refused for the changed situation.
        if (numero == 9001) {
            dataBase().execute("update orbek_pec.ordem_compra_gado set situacao = 'PE' where id_ordem_compra_gado = 9001");
            t->B_Localiza->Click();
        }
    }
    // The block would go on refusing orders on property 9501 in other tests. The settlement's
    // batch links go before the settlement they refer to.
    dataBase().execute("delete from orbek_pec.historico_bloqueio_propriedade where id_historico_bloqueio_propriedade = 9001");
    dataBase().execute("delete from orbek_pec.acerto_lote where id_acerto = 9002");
    dataBase().execute("delete from orbek_pec.acerto where id_acerto = 9002");
}

// Order 9001 gets two modification records and 9002 one, each with two items and one term. That
// makes 3/6/3 rows before the deletion and 1/2/1 after it, so the test catches both rows left
// behind and rows of the other order taken along.
TEST_F(ValidacaoTest, DeletingAnOrderDeletesItsModificationRecordsFirst) {
    insereOrdem(9001, "FE", data(2031, 3, 15));
    insereOrdem(9002, "FE", data(2031, 3, 15));
    for (double m : {9001.0, 9002.0, 9003.0}) {
        // Records 9001 and 9002 belong to order 9001, record 9003 to order 9002.
        const double oc = m == 9003 ? 9002 : 9001;
        dataBase().execute("insert into orbek_pec.modifica_oc (id_modifica_oc, id_ordem_compra_gado) values ($1, $2)", {m, oc});
        dataBase().execute("insert into orbek_pec.modifica_oc_item (id_modifica_oc, id_item_ordem_compra_gado) "
                           "values ($1, 1), ($1, 2)", {m});
        dataBase().execute("insert into orbek_pec.modifica_oc_prazo (id_modifica_oc, id_forma_pagamen_ordem_compra) "
                           "values ($1, 1)", {m});
    }
    Lista t;
    db::Query& o = t.ordem(9001);
    // Delete needs no Post, so grava is not used. The row leaves the database only with
    // ApplyUpdates.
    o.Delete();
    o.ApplyUpdates();
    o.CommitUpdates();
    const std::string contagem =
        "select (select count(*) from orbek_pec.modifica_oc where id_modifica_oc between 9001 and 9003) || '/' ||"
        "       (select count(*) from orbek_pec.modifica_oc_item where id_modifica_oc between 9001 and 9003) || '/' ||"
        "       (select count(*) from orbek_pec.modifica_oc_prazo where id_modifica_oc between 9001 and 9003)";
    EXPECT_EQ(texto(contagem), "1/2/1");  // only the other order's remain
    EXPECT_EQ(texto("select count(*) from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"), "0");
    // The surviving record is removed by hand, its items and terms before the record itself.
    dataBase().execute("delete from orbek_pec.modifica_oc_item where id_modifica_oc = 9003");
    dataBase().execute("delete from orbek_pec.modifica_oc_prazo where id_modifica_oc = 9003");
    dataBase().execute("delete from orbek_pec.modifica_oc where id_modifica_oc = 9003");
}

// Checks two functions that work on their arguments alone, so no fixture, form or database is
// needed.
TEST(RegrasValidacao, SituationsThatLockItemsAndTerms) {
    struct Caso {
        const char* situacao;
        double modifica;
        bool inclui, recebimento;
        const char* motivo;  // null: allowed
    };
    // AP locks only when both modifica is 0 and inclui is false; either one lifts it. CA and AC
    // stay locked even with inclui true. RE locks only when recebimento is true, and PE gives no
    // reason even then.
    const Caso casos[] = {
        {"AP", 0, false, false, "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Aprovada!"},
        {"AP", 0, true, false, nullptr},
        {"AP", 3, false, false, nullptr},
        {"CA", 0, true, false, "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Cancelada!"},
        {"AC", 0, true, true, "ATENÇÃO! Operação não permitida! Esta Ordem de Compra está Calculada!"},
        {"RE", 0, false, true,
         "ATENÇÃO! Operação não permitida! Esta Ordem de Compra não pode ser alterada pois já foi recebida!"},
        {"RE", 0, false, false, nullptr},
        {"PE", 0, false, true, nullptr},
    };
    for (const Caso& c : casos) {
        const auto m = MotivoSituacaoBloqueada(c.situacao, c.modifica, c.inclui, c.recebimento);
        // An empty result is replaced by a marker, so allowed and refused cases share one
        // comparison.
        EXPECT_EQ(m.value_or("<livre>"), c.motivo ? c.motivo : "<livre>") << c.situacao << c.modifica;
    }
    // The name is cut to 20 characters, counted as letters and not bytes: "Agropecuária Rio Ver"
    // has 20 although its "á" takes two bytes in UTF-8. The head count uses a decimal comma, and
    // lines end in a newline here, where the list's field has <br>.
    EXPECT_EQ(TextoOrdemCalendario(12, "Agropecuária Rio Verde Ltda", "", 40.5),
              "O.C: Nº 12\nPec: Agropecuária Rio Ver\nAss: \nCabeças: 40,5");
}

} // namespace
