// The cargo-manifest list on screen, driven through its controls and buttons: company 159 (the
// session's company while a test runs), bill 1591001 with notes 1591001 and 1591002, manifests
// 1591001 to 1591003 in each situation.
#include "invoicing/freight/u_manifesto_carga.h"
#include "invoicing/freight/u_manifesto_carga_detalhe.h"
#include "platform/db/errors.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "tests/invoicing/freight/freight_fixture.h"
#include "tests/platform/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>

#include <string>
#include <vector>

namespace orbek::test {
namespace {

// Works the manifest list as a user does, by clicking its boxes and buttons, and checks the
// outcome in the grid and in the database. SetUp makes company 159 the session's company before
// abre() creates the form, since the list opens on that company. Situation changes are confirmed
// through scripted dialogs whose answers are queued before the click, and the detail form is
// handled by a callback set on the list before the button that opens it. The spooler below reports
// success without printing.
class FilaListaManifesto : public textprint::Spooler {
public:
    std::vector<std::string> queues() override { return {"Manifestos"}; }
    std::string defaultQueue() override { return "Manifestos"; }
    textprint::SpoolOutcome run(const std::vector<std::string>&, std::string_view) override { return {true, 0, ""}; }
};

// The session returns to company 1 before company 159 is deleted, so it is not left on a company
// that no longer exists. SetUp calls this too, which clears the remains of an interrupted run.
void limpaListaManifesto() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("call pkg_orbek.set_empresa(1)");
    d.execute("delete from orbek_pec.manifesto_carga where codigo_empresa = 159");
    d.execute("delete from orbek_pec.frete_ctrc where id_frete_ctrc = 1591001");
    d.execute("delete from orbek_mat.nota_saida where sequencial_nota_saida between 1591001 and 1591002");
    d.execute("delete from orbek_fis.empresa where codigo_empresa = 159");
}

struct ManifestoListaTest : ::testing::Test {
    void SetUp() override {
        limpaListaManifesto();
        db::Database& d = dataBase();
        d.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, municipio) values"
                  " (159, 'FRIGORIFICO DA LISTA DE MANIFESTOS', 'MT', 'Cuiabá')");
        d.execute("call pkg_orbek.set_empresa(159)");
        d.execute("insert into orbek_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, notas_manifesto, valor_total)"
                  " values (1591001, 159, 91, '7, 8', 1234.5)");
        d.execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, valor_total)"
                  " values (1591001, 159, 8, '1', 80), (1591002, 159, 7, '1', 70)");
        // One manifest for each situation, numbered in the order of their dates. Only 9101 has a
        // bill; the others show that the list also takes manifests without one.
        d.execute("insert into orbek_pec.manifesto_carga (id_manifesto_carga, codigo_empresa, numero_manifesto,"
                  " id_frete_ctrc, data_emissao, situacao, observacao) values"
                  " (1591001, 159, 9101, 1591001, date '2026-12-10', 'G', 'PRIMEIRO'),"
                  " (1591002, 159, 9102, null, date '2026-12-11', 'I', null),"
                  " (1591003, 159, 9103, null, date '2026-12-12', 'C', null)");
    }
    void TearDown() override {
        // The form goes before its rows are deleted. The pointer is null when a test never opened
        // the list or the form is already gone.
        if (lista) lista->Free();
        limpaListaManifesto();
    }
    // Must run before numeros(), vaiPara() and cor(), which use lista without testing it.
    TF_ManifestoCarga& abre() {
        lista = ui::create<TF_ManifestoCarga>(nullptr);
        lista->Show();
        return *lista;
    }
    std::vector<std::string> numeros() { return primeiraColuna(*lista->DBGrid1); }
    // Finds only rows the ticked boxes let into the list. A failed ASSERT here ends this helper,
    // not the calling test.
    void vaiPara(double Id) { ASSERT_TRUE(lista->Q_ManifestoCarga.Locate("ID_MANIFESTO_CARGA", db::Value(Id))); }
    QColor cor(int Linha) { return corLinha(*lista->DBGrid1, Linha); }
    // Reads the stored row rather than the grid, so a check does not depend on the list having
    // been refreshed.
    static std::string situacao(double Id) {
        return valor("select situacao from orbek_pec.manifesto_carga where id_manifesto_carga = " + db::Value(Id).toString());
    }
    QPointer<TF_ManifestoCarga> lista;
};

TEST_F(ManifestoListaTest, TheCompanyAndBoxesFilterAndTheRowsTakeTheirColours) {
    TF_ManifestoCarga& l = abre();
    EXPECT_EQ(l.windowTitle().toStdString(), kCaptionManifestoCarga);
    // Only the end of the text is compared, which leaves the part before the bracket open.
    EXPECT_TRUE(l.DBLookupComboBox1->currentText().endsWith(QStringLiteral(") FRIGORIFICO DA LISTA DE MANIFESTOS")))
        << l.DBLookupComboBox1->currentText().toStdString();
    EXPECT_EQ(l.frete, 0);
    EXPECT_EQ(numeros(), (std::vector<std::string>{"9101"})) << "only the generated ones at start";
    EXPECT_EQ(l.Q_ManifestoCarga.FieldByName("VALOR_TOTAL").displayFormat(), ",0.00");
    // Generated is ticked from the start, so these two clicks bring in all three situations.
    l.cbImpressos->click();
    l.cbCancelados->click();
    EXPECT_EQ(numeros(), (std::vector<std::string>{"9101", "9102", "9103"}));
    // The row index follows the numbers checked just above: row 0 is 9101, generated and blue; row
    // 1 is 9102, printed and black; row 2 is 9103, cancelled and red.
    EXPECT_EQ(cor(0), QColor(Qt::blue));
    EXPECT_EQ(cor(1), QColor(Qt::black));
    EXPECT_EQ(cor(2), QColor(Qt::red));
    l.cbGeradas->click();
    EXPECT_EQ(numeros(), (std::vector<std::string>{"9102", "9103"}));
    // Unticks the last two boxes. With no row under the cursor the buttons that act on a manifest
    // go grey, while a new one can still be made.
    for (ui::CheckBox* c : {l.cbImpressos, l.cbCancelados}) c->click();
    EXPECT_EQ(l.DBGrid1->rowCount(), 0) << "no box ticked";
    for (ui::SpeedButton* b : {l.B_Altera, l.B_Exclui, l.B_Print, l.B_Libera, l.B_Cancela})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(l.B_Novo->isEnabled());
}

TEST_F(ManifestoListaTest, TheButtonsFollowTheSituationAndMoveIt) {
    TF_ManifestoCarga& l = abre();
    // With all three boxes ticked a manifest stays in the list after its situation changes, so
    // vaiPara() can find it again.
    l.cbImpressos->click();
    l.cbCancelados->click();
    struct Caso {
        double id;
        bool altera, libera, cancela;
    } casos[] = {{1591001, true, false, true}, {1591002, false, true, true}, {1591003, false, true, false}};
    // Moving the cursor is enough to update the buttons. Delete and print are expected to follow
    // the same condition as change.
    for (const Caso& c : casos) {
        vaiPara(c.id);
        EXPECT_EQ(l.B_Altera->isEnabled(), c.altera) << c.id;
        EXPECT_EQ(l.B_Exclui->isEnabled(), c.altera) << c.id;
        EXPECT_EQ(l.B_Print->isEnabled(), c.altera) << c.id;
        EXPECT_EQ(l.B_Libera->isEnabled(), c.libera) << c.id;
        EXPECT_EQ(l.B_Cancela->isEnabled(), c.cancela) << c.id;
    }
    ui::ScriptedDialogs caixas;
    // Cancel the printed one (No first: unchanged), then back to generated.
    vaiPara(1591002);
    caixas.answer(ui::mrNo);
    l.B_Cancela->click();
    EXPECT_EQ(situacao(1591002), "I");
    // The cursor is placed again before each step, so the test does not rely on where the last
    // click left it.
    vaiPara(1591002);
    caixas.answer(ui::mrYes);
    l.B_Cancela->click();
    EXPECT_EQ(situacao(1591002), "C");
    // A null user would make the joined text null, which valor() shows as "(nulo)".
    EXPECT_NE(valor("select usuario_cancelamento || (data_cancelamento is not null)::text from orbek_pec.manifesto_carga"
                    " where id_manifesto_carga = 1591002"),
              "(nulo)");
    // Started as cancelled and becomes generated here, which the print below needs, as its button
    // is enabled only for 'G'.
    vaiPara(1591003);
    caixas.answer(ui::mrYes);
    l.B_Libera->click();
    EXPECT_EQ(situacao(1591003), "G");

    // The print of the generated manifest through its button: sent, so printed.
    auto fila = std::make_shared<FilaListaManifesto>();
    textprint::setSpooler(fila);
    textprint::setSetupChooser([](textprint::SetupChoice& c) {
        c.queue = "Manifestos";
        return textprint::SetupAnswer::Imprimir;
    });
    vaiPara(1591003);
    l.B_Print->click();
    // The spooler and chooser are set outside the form, so they are put back before the rest of
    // the test runs.
    textprint::setSpooler(nullptr);
    textprint::setSetupChooser({});
    EXPECT_EQ(situacao(1591003), "I");

    // Delete: a manifest printed meanwhile refuses and keeps its lines; a generated one goes with them.
    dataBase().execute("insert into orbek_pec.item_manifesto_carga (id_item_manifesto_carga, id_manifesto_carga,"
                       " sequencial_nota_saida, valor_nota) values (nextval('orbek_pec.sq_item_manifesto_carga'), 1591001,"
                       " 1591001, 80)");
    vaiPara(1591001);
    // Changes the row behind the list's back. The list was loaded while it was 'G', so the delete
    // button is still enabled and the refusal has to come from the stored situation.
    dataBase().execute("update orbek_pec.manifesto_carga set situacao = 'I' where id_manifesto_carga = 1591001");
    // Drops the earlier dialogs, so that the last message can only belong to this delete.
    caixas.clear();
    caixas.answer(ui::mrYes);
    l.B_Exclui->click();
    ASSERT_FALSE(caixas.messages().empty());
    EXPECT_EQ(caixas.last().text.toStdString(), kManifestoNaoGerado);
    EXPECT_EQ(valor("select count(*) from orbek_pec.item_manifesto_carga where id_manifesto_carga = 1591001"), "1");
    dataBase().execute("update orbek_pec.manifesto_carga set situacao = 'G' where id_manifesto_carga = 1591001");
    // Reloads the list after the direct update, before the cursor goes back to the manifest.
    l.AtualizarTela();
    vaiPara(1591001);
    caixas.clear();
    caixas.answer(ui::mrYes);
    l.B_Exclui->click();
    EXPECT_EQ(valor("select count(*) from orbek_pec.manifesto_carga where id_manifesto_carga = 1591001"), "0");
    EXPECT_EQ(valor("select count(*) from orbek_pec.item_manifesto_carga where id_manifesto_carga = 1591001"), "0");
}

TEST_F(ManifestoListaTest, NewAndAlterGoThroughTheDetail) {
    TF_ManifestoCarga& l = abre();
    // A new manifest from the list: the bill typed, F8 saves it and adds the bill's notes.
    double novo = 0;
    // Called with the detail form when the new button is clicked. It keeps the manifest's key in
    // novo, which stays 0 if nothing was saved.
    l.DialogoDetalhe = [&](TF_ManifestoCargaDetalhe& d) {
        d.DBMemo1->setPlainText(QStringLiteral("carga nova"));
        d.DBNumEdit2->setText(QStringLiteral("91"));
        d.SpeedButton2Click();
        novo = d.IdManifesto();
        EXPECT_EQ(d.DBGrid1->rowCount(), 2);
    };
    l.B_Novo->click();
    ASSERT_NE(novo, 0);
    // The typed text comes back in capitals, followed by the session's company: "CARGA NOVA" and
    // 159.
    EXPECT_EQ(valor("select observacao || codigo_empresa::text from orbek_pec.manifesto_carga where id_manifesto_carga = " +
                    db::Value(novo).toString()),
              "CARGA NOVA159");
    // Only the generated box is ticked, so the two rows are 9101 and the new manifest.
    EXPECT_EQ(l.DBGrid1->rowCount(), 2) << "the list refreshed after the detail closed";

    // A new manifest closed with an observation typed: No stores nothing, Yes saves it with its bill.
    ui::ScriptedDialogs caixas;
    const auto manifestos = [] {
        return valor("select count(*) from orbek_pec.manifesto_carga where codigo_empresa = 159");
    };
    // Counted after the F8 case: three manifests from SetUp and the new one make 4, which a No
    // must leave as it is.
    const std::string antes = manifestos();
    for (int resposta : {ui::mrNo, ui::mrYes}) {
        l.DialogoDetalhe = [&](TF_ManifestoCargaDetalhe& d) {
            d.DBMemo1->setPlainText(QStringLiteral("fechada sem F8"));
            d.DBNumEdit2->setText(QStringLiteral("91"));
            // Queued before reject(), which asks the question while it closes the form.
            caixas.answer(resposta);
            d.reject();
        };
        l.B_Novo->click();
        if (resposta == ui::mrNo) {
            EXPECT_EQ(manifestos(), antes);
        }
    }
    // F8 was not pressed here, so the bill link must have been stored by the save on closing. The
    // count of 1 also shows that the No round left nothing behind.
    EXPECT_EQ(valor("select count(*) from orbek_pec.manifesto_carga where codigo_empresa = 159 and situacao = 'G'"
                    " and observacao = 'FECHADA SEM F8' and id_frete_ctrc = 1591001"),
              "1");
    // Needed for the count below, where messages() must hold the alter question alone.
    caixas.clear();

    // Alter: the detail shows the manifest; a changed observation is asked about on closing.
    vaiPara(1591001);
    bool mostrou = false;
    l.DialogoDetalhe = [&](TF_ManifestoCargaDetalhe& d) {
        mostrou = true;
        EXPECT_EQ(d.DBEdit1->text().toStdString(), "9101");
        EXPECT_EQ(d.DBMemo1->toPlainText().toStdString(), "PRIMEIRO");
        EXPECT_EQ(d.DBNumEdit2->text().toStdString(), "91");
        d.DBMemo1->setPlainText(QStringLiteral("alterado"));
        // Cancel keeps the form and its changed text, so the second reject() asks again and its
        // Yes saves.
        caixas.answer(ui::mrCancel);
        d.reject();
        EXPECT_EQ(caixas.messages().size(), 1u);
        EXPECT_EQ(caixas.last().text.toStdString(), "Dados alterados. Deseja gravar o registro?");
        caixas.answer(ui::mrYes);
        d.reject();
    };
    l.B_Altera->click();
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(valor("select observacao from orbek_pec.manifesto_carga where id_manifesto_carga = 1591001"), "ALTERADO");
}

} // namespace
} // namespace orbek::test
