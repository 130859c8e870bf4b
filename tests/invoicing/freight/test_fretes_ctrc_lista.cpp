// The freight-bill list on screen, driven through its own controls and buttons: company 155 (the
// list's own, numbering alone), bills 1550101 to 1550103 in each situation.
#include "invoicing/freight/u_fretes_ctrc_lista.h"
#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/invoicing/freight/freight_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <string>
#include <vector>

namespace orbek::test {
namespace {

// Drives the freight-bill list through its boxes, date edits, grid titles and buttons, over three
// bills that differ in number and situation. FretesListaTest recreates company 155 and its bills
// for each test, and abre opens the list with only pending bills ticked, so tests tick the other
// boxes to bring in the rest. Buttons are enabled by the current row, while the delete, cancel and
// release actions work on the selected rows, so tests set both before a click. Results are read
// from the grid and again from the database.
db::Database& bancoLista() { return dataBase(); }

// Inserts or replaces the rights row of the connected user, so it can be called whether or not one
// exists. True forbids the action. The name is upper-cased here and in limpaLista, and the two
// must agree or the row would outlive the test.
void direitosLista(bool noInsert, bool noUpdate, bool noDelete) {
    bancoLista().execute("insert into orbek.direito_usuario (username, no_insert, no_update, no_delete) "
                    "values (upper(session_user), $1, $2, $3) on conflict (username) do update set "
                    "no_insert = excluded.no_insert, no_update = excluded.no_update, no_delete = excluded.no_delete",
                    {noInsert ? 1 : 0, noUpdate ? 1 : 0, noDelete ? 1 : 0});
}

// Ends a transaction left open before deleting. The rights row goes too: left behind, it would
// switch off buttons that the other tests expect to be enabled.
void limpaLista() {
    db::Database& d = bancoLista();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_pec.frete_ctrc where codigo_empresa = 155");
    d.execute("delete from orbek_ven.parametros where codigo_empresa = 155");
    d.execute("delete from orbek_fis.empresa where codigo_empresa = 155");
    d.execute("delete from orbek.direito_usuario where username = upper(session_user)");
}

// Gives each test one pending bill (31), one printed (32) and one cancelled (33). No rights row is
// written, and the tests without one expect the new, change and delete buttons to work.
struct FretesListaTest : ::testing::Test {
    void SetUp() override {
        limpaLista();
        db::Database& d = bancoLista();
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, municipio) values"
                  " (155, 'TRANSPORTES DA LISTA', 'MT', 'Cuiabá')");
        d.execute("insert into orbek_ven.parametros (codigo_empresa, fornecedor_frete, controla_ctrc_empresa,"
                  " utiliza_cte, identificacao_ambiente_cte, serie_cte) values (155, 3003, 1, 0, 2, '7')");
        frete(1550101, 31, "P");
        frete(1550102, 32, "I");
        frete(1550103, 33, "C");
    }
    void TearDown() override {
        if (lista) lista->Free();
        limpaLista();
    }
    // Inserts a bill that varies only in id, number and situation. The issue date is the single
    // day abre shows; another date would keep the bill out of the list.
    static void frete(double Id, double Numero, const char* Situacao) {
        bancoLista().execute(
            "insert into orbek_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, situacao,"
            " id_entidade_remetente, id_entidade_destinatario, id_cidade_coleta, id_cidade_entrega, id_natureza_carga,"
            " codigo_natureza_operacao, quempaga) values ($1, 155, $2, 'U', date '2026-12-10', $3, 1003, 1005, 5103403,"
            " 5107602, 1, 5352, 0)",
            {db::Value(Id), db::Value(Numero), db::Value(std::string(Situacao))});
    }
    // The list as the "Editar CTRC" path opens it: company 155 on 2026-12-10, only pending ticked.
    TF_Fretes_CTRC_Lista& abre() {
        lista = ui::create<TF_Fretes_CTRC_Lista>(nullptr);
        // Company, period and boxes are set before Show, so the first load already uses them.
        lista->editar_frete = true;
        lista->Empresa = 155;
        lista->DataInicial = lista->DataFinal = db::DateTime::fromDate(2026, 12, 10);
        lista->Situacoes = SituacoesFrete{true, false, false};
        lista->Show();
        return *lista;
    }
    std::vector<std::string> numeros() { return primeiraColuna(*lista->DBGrid1); }
    // The assertion ends only this helper, so after a failed Locate the test goes on with the
    // former current row.
    void vaiPara(double Id) { ASSERT_TRUE(lista->Q_Fretes.Locate("ID_FRETE_CTRC", db::Value(Id))); }
    QColor cor(int Linha) { return corLinha(*lista->DBGrid1, Linha); }
    // A QPointer turns null if the window is destroyed on its own, so TearDown does not free it
    // twice.
    QPointer<TF_Fretes_CTRC_Lista> lista;
};

// Works the same open list through its filters, sorting, colours and period; each step depends on
// the boxes and order left by the one before.
TEST_F(FretesListaTest, TheBoxesCompanyAndTitleSortRefreshTheGridAndItsColours) {
    TF_Fretes_CTRC_Lista& l = abre();
    EXPECT_EQ(l.windowTitle().toStdString(), kCaptionFretesCTRC);
    // Only the end of the text is compared, so whatever precedes the company name is left open.
    EXPECT_TRUE(l.DBLookupComboBox1->currentText().endsWith(QStringLiteral(") TRANSPORTES DA LISTA")))
        << l.DBLookupComboBox1->currentText().toStdString();
    EXPECT_EQ(l.RedivaDateTimeEdit1->Date(), QDate(2026, 12, 10));
    EXPECT_EQ(numeros(), (std::vector<std::string>{"31"}));
    EXPECT_FALSE(l.b_liberar_emissao->isVisible());  // the company issues no CT-e
    l.cbImpressos->click();
    l.cbCancelados->click();
    ASSERT_EQ(l.DBGrid1->rowCount(), 3);
    // Title sort: ascending, then descending on the second click; a box's refresh keeps working.
    l.DBGrid1->OnTitleClick(l.DBGrid1->column(0));
    EXPECT_EQ(numeros(), (std::vector<std::string>{"31", "32", "33"}));
    l.DBGrid1->OnTitleClick(l.DBGrid1->column(0));
    EXPECT_EQ(numeros(), (std::vector<std::string>{"33", "32", "31"}));
    // Unticking the cancelled box drops 33 and keeps the rest descending: the refresh must not
    // lose the chosen sort.
    l.cbCancelados->click();
    EXPECT_EQ(numeros(), (std::vector<std::string>{"32", "31"}));
    l.cbCancelados->click();
    // Colours by situation (focus elsewhere, nothing selected): cancelled red, printed black,
    // pending blue; a selected row white.
    EXPECT_EQ(cor(0), QColor(Qt::red));
    EXPECT_EQ(cor(1), QColor(Qt::black));
    EXPECT_EQ(cor(2), QColor(Qt::blue));
    l.DBGrid1->selectRow(1, true);
    EXPECT_EQ(cor(1), QColor(Qt::white));
    l.DBGrid1->clearSelectedRows();
    // Every box cleared: an empty list, and the buttons of a row off.
    for (ui::CheckBox* c : {l.cbPendentes, l.cbImpressos, l.cbCancelados}) c->click();
    EXPECT_EQ(l.DBGrid1->rowCount(), 0);
    EXPECT_FALSE(l.B_Exclui->isEnabled());
    EXPECT_FALSE(l.B_Altera->isEnabled());
    EXPECT_TRUE(l.B_Novo->isEnabled());
    // Another period: the date edit's exit refreshes.
    l.cbPendentes->click();
    l.RedivaDateTimeEdit2->setDate(QDate(2026, 12, 9));
    l.RedivaDateTimeEdit1->setDate(QDate(2026, 12, 9));
    // The exit handler is called directly because the new dates take effect when the field is
    // left. The period of 9 December alone misses the bills, issued on the 10th.
    l.RedivaDateTimeEdit2->OnExit(l.RedivaDateTimeEdit2);
    EXPECT_EQ(l.DBGrid1->rowCount(), 0);
    l.RedivaDateTimeEdit1->setDate(QDate(2026, 12, 1));
    l.RedivaDateTimeEdit2->setDate(QDate(2026, 12, 31));
    l.RedivaDateTimeEdit2->OnExit(l.RedivaDateTimeEdit2);
    // The whole month holds the three bills, but only the pending box was ticked again, so just 31
    // appears.
    EXPECT_EQ(numeros(), (std::vector<std::string>{"31"}));
}

// Checks first which buttons each situation allows, then runs delete, cancel, release, new and
// preview in turn on the same list. The bills change on the way, so the expected counts and
// situations follow from the earlier steps.
TEST_F(FretesListaTest, TheButtonsFollowTheBillAndRunTheListsActionsOnTheSelection) {
    TF_Fretes_CTRC_Lista& l = abre();
    l.cbImpressos->click();
    l.cbCancelados->click();
    // One row per situation: a pending bill can be deleted and printed, a printed one cancelled,
    // released or put on a manifest, and a cancelled one only released. The preview button stays
    // enabled for all three.
    struct Caso {
        double id;
        bool exclui, print, cancela, libera, manifesto;
    } casos[] = {{1550101, true, true, false, false, false},
                 {1550102, false, false, true, true, true},
                 {1550103, false, false, false, true, false}};
    for (const Caso& c : casos) {
        vaiPara(c.id);
        EXPECT_EQ(l.B_Exclui->isEnabled(), c.exclui) << c.id;
        EXPECT_EQ(l.Exclui1->isEnabled(), c.exclui) << c.id;
        EXPECT_EQ(l.B_Print->isEnabled(), c.print) << c.id;
        EXPECT_TRUE(l.B_Visualiza->isEnabled()) << c.id;
        EXPECT_EQ(l.B_Cancela->isEnabled(), c.cancela) << c.id;
        EXPECT_EQ(l.B_Libera->isEnabled(), c.libera) << c.id;
        EXPECT_EQ(l.SpeedButton1->isEnabled(), c.manifesto) << c.id;
        EXPECT_EQ(l.SpeedButton2->isEnabled(), c.manifesto) << c.id;
    }
    ui::ScriptedDialogs caixas;
    // Delete on the pending bill's button with a selection holding the printed one: refused,
    // naming it, nothing deleted.
    vaiPara(1550101);
    for (int r = 0; r < 2; ++r) l.DBGrid1->selectRow(r, true);
    caixas.answer(ui::mrYes);
    l.B_Exclui->click();
    // Two messages: the question answered with Yes, then the refusal. The pending bill in the
    // selection is kept as well, so the deletion takes all the selected bills or none.
    ASSERT_EQ(caixas.messages().size(), 2u);
    EXPECT_NE(caixas.last().text.toStdString().find("CTRC 32."), std::string::npos) << caixas.last().text.toStdString();
    EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc where codigo_empresa = 155"), "3");
    EXPECT_EQ(l.DBGrid1->rowCount(), 3);
    // Cancel the printed bill through its button: cancelled, the list refreshed.
    l.DBGrid1->clearSelectedRows();
    vaiPara(1550102);
    l.DBGrid1->selectRow(1, true);
    // Clears the earlier messages and answers, so the next step starts with a fresh script.
    caixas.clear();
    caixas.answer(ui::mrYes);
    l.B_Cancela->click();
    EXPECT_EQ(valor("select situacao from orbek_pec.frete_ctrc where id_frete_ctrc = 1550102"), "C");
    // Return the cancelled bills to pending.
    for (int r = 0; r < l.DBGrid1->rowCount(); ++r) {
        // Record numbers start at 1 and grid rows at 0, hence the r + 1. Bills 32 and 33 are both
        // cancelled by now, so two rows get selected.
        l.Q_Fretes.setRecNo(r + 1);
        if (l.Q_Fretes["SITUACAO"].asString() == "C") l.DBGrid1->selectRow(r, true);
    }
    // The loop has moved the current row, so it is put back on a cancelled bill to have the
    // release button enabled.
    vaiPara(1550103);
    caixas.clear();
    caixas.answer(ui::mrYes);
    l.B_Libera->click();
    EXPECT_EQ(valor("select string_agg(situacao, ',' order by id_frete_ctrc) from orbek_pec.frete_ctrc"
                    " where codigo_empresa = 155"),
              "P,P,P");
    // The action clears the selection; rows left selected would be caught up in the next delete.
    EXPECT_TRUE(l.DBGrid1->SelectedRows().empty());
    // Delete of the selected pending bills: gone.
    l.DBGrid1->selectRow(0, true);
    l.DBGrid1->selectRow(1, true);
    vaiPara(1550101);
    caixas.clear();
    caixas.answer(ui::mrYes);
    l.B_Exclui->click();
    EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc where codigo_empresa = 155"), "1");
    EXPECT_EQ(l.DBGrid1->rowCount(), 1);
    // "&Novo" opens the record screen on a new bill; left without saving, nothing is stored.
    bool abriu = false;
    // Registered before the click that opens the screen. The new record is inserted in the list's
    // own dataset, which is why the state is read from Q_Fretes.
    whenShown(QStringLiteral("F_Fretes_CTRC_Detalhe"), [&](QWidget* w) {
        abriu = true;
        EXPECT_EQ(l.Q_Fretes.State(), db::DataSetState::Insert);
        static_cast<ui::Form*>(w)->Close();
    });
    caixas.clear();
    // Answering No to the question about changed data discards the new bill. The handler is
    // removed after the click, so it does not answer for the preview step.
    caixas.onMessage = [](const ui::Message& m) {
        return m.text.startsWith(QStringLiteral("Dados alterados")) ? ui::mrNo : ui::mrOk;
    };
    l.B_Novo->click();
    caixas.onMessage = nullptr;
    EXPECT_TRUE(abriu);
    EXPECT_EQ(valor("select count(*) from orbek_pec.frete_ctrc where codigo_empresa = 155"), "1");
    l.DBGrid1->selectRow(0, true);
    caixas.clear();
    int paginas = 0;
    // The observer writes to a local variable, so it is removed right after the click, before that
    // variable goes out of scope.
    textprint::setPreviewObserver([&](textprint::PreviewWindow& w) { paginas = w.pageCount(); });
    l.B_Visualiza->click();
    textprint::setPreviewObserver({});
    EXPECT_EQ(paginas, 1) << "the preview of the selected bill";
    EXPECT_TRUE(caixas.messages().empty());
    // A preview must leave the list's print flag off.
    EXPECT_FALSE(l.Imprimir);
}

TEST_F(FretesListaTest, TheUsersRightsHoldOverTheBillsStates) {
    // The rights are written before the list is opened, so they are in force from its first load.
    direitosLista(true, true, true);
    TF_Fretes_CTRC_Lista& l = abre();
    vaiPara(1550101);  // a pending bill, deletable by its state
    EXPECT_FALSE(l.B_Novo->isEnabled());
    EXPECT_FALSE(l.Novo1->isEnabled());
    EXPECT_FALSE(l.B_Exclui->isEnabled());
    // Without the right to update, the button stays but offers viewing instead of changing.
    EXPECT_EQ(l.B_Altera->text().toStdString(), "&Visualiza");
    // Reloads the list and returns to the same bill: the buttons are worked out again from its
    // situation, and that must not bring back the delete the user lacks.
    l.cbImpressos->click();
    vaiPara(1550101);
    EXPECT_FALSE(l.B_Exclui->isEnabled());
}

} // namespace
} // namespace orbek::test

namespace orbek::test {
namespace {

// Adds a condition through AplicaFiltro on top of the boxes. With 31, 32 and 33 listed, "greater
// than 31" leaves two rows.
TEST_F(FretesListaTest, TheBaseListsFilterNarrowsTheBillsAndTheBoxesKeepWorking) {
    TF_Fretes_CTRC_Lista& l = abre();
    l.cbImpressos->click();
    l.cbCancelados->click();
    ASSERT_EQ(l.DBGrid1->rowCount(), 3);
    l.AplicaFiltro("NUMERO_CTRC > 31");
    EXPECT_EQ(l.DBGrid1->rowCount(), 2);
    vaiPara(1550102);
    // The buttons still follow the current row on the filtered list: 32 is printed, so it can be
    // cancelled.
    EXPECT_TRUE(l.B_Cancela->isEnabled());
    // A box's refresh binds its parameters again on the filtered statement.
    l.cbCancelados->click();
    ASSERT_EQ(l.DBGrid1->rowCount(), 1);
    // The filter still hides 31 and the cleared box now hides 33, so both conditions hold together
    // and only 32 is left.
    EXPECT_EQ(l.DBGrid1->cellText(0, 0).toStdString(), "32");
}

} // namespace
} // namespace orbek::test
