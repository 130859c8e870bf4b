// The incoming note screen on the list's row: the tabs a company's country allows, the lock of a
// settled automatic note, the exclusive type boxes, the duplicate number, and a save that draws
// its number under the series lock and writes the note with its taxes.
#include "payables_fixture.h"

#include "payables/u_nota_entrada.h"
#include "payables/u_nota_entrada_detalhe.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace orbek;
using namespace orbek::test;

namespace {

// Drives the incoming note screen on demo and inserted notes, and checks the open form as well as
// the rows it stores. A test passes company, note key and the automatic flag to abre, with a
// callback that works on the detail form while it is open; key 0 starts a new note. Fields are set
// on the form's queries and the handlers are then called directly. Stored results are mostly read
// once abre has returned. The database and the lista pointer are shared state, so the rows are
// cleaned around each test and a test frees the list before it opens a second note.
void limpaTelaNota() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    // Tax lines go before the notes they belong to. Demo notes 1 and 8901 stay, so their lines are
    // named one by one.
    d.execute("delete from orbek_mat.tributacao_entrada where sequencial_nota_entrada >= 100000"
              " or sequencial_nota_entrada in (1, 8901)");
    // Covers the notes inserted here by hand (9501 to 9503) and those saved through the screen,
    // whose keys are far higher; the demo notes lie below 9500.
    d.execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada >= 9500");
    d.execute("delete from orbek_fis.empresa where codigo_empresa = 95");
    d.execute("delete from orbek_pec.acerto where id_acerto = 9501");
    // The devolution test stores a type on this demo note, which has none at the start.
    d.execute("update orbek_mat.nota_entrada set tipo = null where sequencial_nota_entrada = 8901");
    // Every configuration row gets the same values, so each test opens the screen under the same
    // settings.
    d.execute("update orbek.config_orbek set calculo_faturamento = null, integracao_zuva = 0");
}

struct NotaEntradaTelaTest : ::testing::Test {
    void SetUp() override { limpaTelaNota(); }
    void TearDown() override {
        // lista is a QPointer and turns null when the list is destroyed, so a test may free it
        // itself. The screen goes before the rows it was showing.
        if (lista) lista->Free();
        limpaTelaNota();
    }
    void abre(double Empresa, double Seq, bool Automatica, const std::function<void(TF_NotaEntradaDetalhe*)>& f) {
        abreNotaEntrada(lista, Empresa, Seq, Automatica, f);
    }
    QPointer<TF_NotaEntrada> lista;
};

// Asks the tab bar and not the page: a page that is not in front is hidden even when its tab is
// offered.
bool abaVisivel(TF_NotaEntradaDetalhe* d, ui::TabSheet* aba) {
    return d->PageControl1->isTabVisible(d->PageControl1->indexOf(aba));
}

TEST_F(NotaEntradaTelaTest, TheIcmsIpiTabExistsOnlyForCompaniesOfCountry55) {
    // Both start at the opposite of the expected result, so a callback that never ran makes the
    // test fail.
    bool brasil = false, uruguai = true;
    abre(2, 8901, false, [&](TF_NotaEntradaDetalhe* d) {
        brasil = abaVisivel(d, d->TS_Tributacao);
        EXPECT_TRUE(abaVisivel(d, d->TS_Itens));
        EXPECT_FALSE(abaVisivel(d, d->TS_ItensEspecie));
        EXPECT_EQ(d->Q_ItemNota.RecordCount(), 2);
    });
    lista->Free();
    // The country code 8451 is what sets this company apart; its note is inserted after it.
    dataBase().execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf, id_pais)"
                       " values (95, 'Frigorífico del Sur', 'EX', 8451)");
    dataBase().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,"
                       " nota_entrada, serie, especie, origem) values (9501, 95, 3002, 1, '1', 'NF', 'F')");
    abre(95, 9501, false, [&](TF_NotaEntradaDetalhe* d) { uruguai = abaVisivel(d, d->TS_Tributacao); });
    EXPECT_TRUE(brasil);
    EXPECT_FALSE(uruguai);
}

TEST_F(NotaEntradaTelaTest, SettledAutomaticAndInternalNotesOpenLocked) {
    // Note 9503 has a closed settlement; demo note 1 is for internal use.
    dataBase().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor,"
                       " nota_entrada, serie, especie, origem, situacao) values (9503, 1, 3002, 9503, '1', 'NF', 'F', 'A')");
    // encerrado = 1 makes the settlement closed, and the last column ties it to note 9503.
    dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, sequencial_nota_entrada)"
                       " values (9501, 9, 1, 9503)");
    // A settlement's note carries species items: the list shows it under "Automática".
    dataBase().execute("insert into orbek_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, quantidade)"
                       " values (9503, 9503, 1)");
    // Shared by both kinds of locked note. Leaving the screen has to stay possible while saving,
    // adding and the devolution box are off.
    const auto bloqueada = [&](TF_NotaEntradaDetalhe* d) {
        EXPECT_TRUE(d->B_Sair->isEnabled());
        // The element type is written out because buttons and a check box have different types and
        // none could be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{d->B_Grava, d->B_Novo, d->B_Executa, d->B_IncluiEspecie,
                                                          d->B_AdicionaTributacao, d->CB_Devolucao})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // Read-only and disabled both count as locked, since either keeps the supplier from being
        // changed.
        EXPECT_TRUE(d->DBEdit_Fornecedor->ReadOnly() || !d->DBEdit_Fornecedor->isEnabled());
    };
    abre(1, 9503, true, [&](TF_NotaEntradaDetalhe* d) {
        bloqueada(d);
        EXPECT_FALSE(d->B_Promissoria->isEnabled());  // no payables
        EXPECT_TRUE(abaVisivel(d, d->TS_Acerto));
    });
    // The same note without species items is a service note, not a settled automatic note.
    lista->Free();
    // The settlement stays closed. With the item gone and the note opened as not automatic, the
    // lock and the settlement tab go away, so a closed settlement alone does not lock a note.
    dataBase().execute("delete from orbek_pec.item_especie_nota where id_item_especie_nota = 9503");
    abre(1, 9503, false, [&](TF_NotaEntradaDetalhe* d) {
        EXPECT_TRUE(d->B_Grava->isEnabled());
        EXPECT_FALSE(abaVisivel(d, d->TS_Acerto));
    });
    lista->Free();
    // The second reason for a lock: this note has no part in the settlement inserted above.
    abre(1, 1, false, [&](TF_NotaEntradaDetalhe* d) {
        bloqueada(d);
        // Every entry of the six lists' pop-up menus is off with its button.
        for (ui::PopupMenu* m : {d->PopupMenu_Titulos, d->PopupMenu_Itens, d->PopupMenu_ItensEspecie, d->PopupMenu_Tributacao,
                                 d->PopupMenu_OutraTributacao, d->PopupMenu_Acerto})
            for (ui::MenuItem* i : m->items()) EXPECT_FALSE(i->isEnabled()) << i->objectName().toStdString();
    });
}

TEST_F(NotaEntradaTelaTest, ATitleClickOrdersTheListByThatColumnAndKeepsTheNote) {
    // Demo note 8901: "Sal mineral" (500 kg at 2,00: 1000,00) and "Vacina contra aftosa" (100 units at 7,00: 700,00).
    struct Caso {
        const char* coluna;
        const char* primeiro;
    };
    // The order is ascending: a total of 700 comes before 1000, a unit price of 2 before 7, and
    // "Sal" before "Vacina".
    const Caso casos[] = {{"PESO", "Vacina contra aftosa"},
                          {"DESCRICAO_ITEM", "Sal mineral"},
                          {"Valor Total", "Vacina contra aftosa"},
                          {"VALOR_UNITARIO", "Sal mineral"}};
    abre(2, 8901, false, [&](TF_NotaEntradaDetalhe* d) {
        // The handler is called directly further down, and calling one that was never set would
        // throw.
        ASSERT_TRUE(d->DBGrid_Itens->OnTitleClick);
        for (const Caso& c : casos) {
            ui::GridColumn* col = d->DBGrid_Itens->columnByField(QString::fromUtf8(c.coluna));
            ASSERT_NE(col, nullptr) << c.coluna;
            d->DBGrid_Itens->OnTitleClick(col);
            // Sorting must leave the list open on the same note: losing the note's parameter would
            // show as a closed query or a different number of rows.
            ASSERT_TRUE(d->Q_ItemNota.Active()) << c.coluna;
            EXPECT_EQ(d->Q_ItemNota.RecordCount(), 2) << c.coluna;
            d->Q_ItemNota.First();
            EXPECT_EQ(d->Q_ItemNota["DESCRICAO_ITEM"].asString(), c.primeiro) << c.coluna;
        }
        // The other-tax list sorts as well and keeps its own parameters.
        ui::GridColumn* imposto = d->DBGrid_OutraTributacao->columnByField(QStringLiteral("NOME_IMPOSTO"));
        ASSERT_NE(imposto, nullptr);
        d->DBGrid_OutraTributacao->OnTitleClick(imposto);
        EXPECT_TRUE(d->Q_Outra_Tributacao.Active());
    });
}

TEST_F(NotaEntradaTelaTest, DevolutionClearsCondemnationAndTheSaveStoresTheType) {
    abre(2, 8901, false, [&](TF_NotaEntradaDetalhe* d) {
        // click() acts like the user's click and runs the box's handlers, where one type switches
        // the other off.
        d->CB_Condenacao->click();
        EXPECT_TRUE(d->CB_Condenacao->Checked());
        d->CB_Devolucao->click();
        EXPECT_TRUE(d->CB_Devolucao->Checked());
        EXPECT_FALSE(d->CB_Condenacao->Checked());
        ui::guarded(d, [d] { d->B_Grava->Click(); });
    });
    // The devolution box is stored as the letter "D".
    EXPECT_EQ(texto("select tipo from orbek_mat.nota_entrada where sequencial_nota_entrada = 8901"), "D");
    // The save generated the note's ICMS lines with it.
    EXPECT_EQ(texto("select count(*) from orbek_mat.tributacao_entrada where sequencial_nota_entrada = 8901"), "2");
}

TEST_F(NotaEntradaTelaTest, ANumberTheSupplierAlreadyUsedIsRefused) {
    ui::ScriptedDialogs script;
    bool recusou = false;
    abre(2, 0, false, [&](TF_NotaEntradaDetalhe* d) {
        db::Query& n = *d->MainTable;
        // The check looks at supplier and number together, so both are on the record before the
        // exit handler runs.
        n["CODIGO_FORNECEDOR"].setAsFloat(3002);
        n["NOTA_ENTRADA"].setAsFloat(1501);
        // guarded returns false when the handler refuses. 1501 is already taken for supplier 3002,
        // and 1502 is free.
        recusou = !ui::guarded(d, [d] { d->DBEdit_NotaExit(d->DBEdit_Nota); });
        n["NOTA_ENTRADA"].setAsFloat(1502);
        EXPECT_TRUE(ui::guarded(d, [d] { d->DBEdit_NotaExit(d->DBEdit_Nota); }));
    });
    EXPECT_TRUE(recusou);
    // Exactly one message: the exit with 1502 added none.
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_EQ(script.texts()[0].toStdString(), "ATENÇÃO: Esta nota já esta cadastrada no sistema, verifique !!");
}

TEST_F(NotaEntradaTelaTest, ANewNoteTakesItsNumberWhenSaved) {
    // Company 1 numbers its notes (series "1", species "NF"). Another session stores the number
    // the screen showed before this note is saved: the save takes the next one.
    double mostrado = 0;
    abre(1, 0, false, [&](TF_NotaEntradaDetalhe* d) {
        db::Query& n = *d->MainTable;
        mostrado = n["NOTA_ENTRADA"].isNull() ? 0 : n["NOTA_ENTRADA"].asFloat();
        // The company numbers its own notes, so the number cannot be typed.
        EXPECT_FALSE(d->DBEdit_Nota->isEnabled());
        n["NOTA_ENTRADA"].setAsFloat(ProximoNumeroSerie(1, "NF", "1"));
        mostrado = n["NOTA_ENTRADA"].asFloat();
        n["CODIGO_FORNECEDOR"].setAsFloat(3002);
        // Takes the shown number after the screen has read it. If 41 was shown, the other note now
        // has 41 and this one must be saved as 42.
        dataBase().execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa,"
                           " codigo_fornecedor, nota_entrada, serie, especie, origem)"
                           " values (9502, 1, 3001, $1, '1', 'NF', 'F')",
                           {db::Value(mostrado)});
        EXPECT_TRUE(ui::guarded(d, [d] { d->B_Grava->Click(); }));
    });
    // The shown number still belongs to one note only, so the save did not store it twice.
    EXPECT_EQ(texto("select count(*) from orbek_mat.nota_entrada where codigo_empresa = 1 and serie = '1'"
                    " and nota_entrada = $1",
                    {db::Value(mostrado)}),
              "1");
    // The supplier tells this note from the one inserted by the other session.
    EXPECT_EQ(texto("select count(*) from orbek_mat.nota_entrada where codigo_empresa = 1 and serie = '1'"
                    " and nota_entrada = $1 and codigo_fornecedor = 3002",
                    {db::Value(mostrado + 1)}),
              "1");
    dataBase().execute("delete from orbek_mat.nota_entrada where codigo_empresa = 1 and sequencial_nota_entrada >= 100000");
}

} // namespace

namespace {

TEST_F(NotaEntradaTelaTest, OtherTaxLinesKeepOrComputeTheirValueAndMustBeEntryTaxesOfTheCountry) {
    ui::ScriptedDialogs script;
    abre(2, 8901, false, [&](TF_NotaEntradaDetalhe* d) {
        db::Query& o = d->Q_Outra_Tributacao;
        // digitado is the value typed before the post and gravado the one expected after it. Types
        // 6 and 5 keep what was typed (7, not 11 % of 1000 = 110), type 11 computes 1000 * 1 / 100
        // = 10 over the typed 33, and type 20 is refused.
        struct Caso {
            double tipo, base, aliquota, digitado;
            bool aceito;
            double gravado;
        } casos[] = {{6, 1000, 11, 7, true, 7}, {5, 1000, 1.5, 33, true, 33}, {11, 1000, 1, 33, true, 10},
                     {20, 1000, 22, 0, false, 0}};
        for (const Caso& c : casos) {
            o.Append();
            o["CODIGO_TIPO_IMPOSTO"].setAsFloat(c.tipo);
            o["BASE_CALCULO"].setAsFloat(c.base);
            o["ALIQUOTA"].setAsFloat(c.aliquota);
            o["IMPOSTO_CREDITADO"].setAsFloat(c.digitado);
            // The rules run when the line is posted, so a refused type makes Post fail and guarded
            // return false.
            const bool aceito = ui::guarded(d, [&o] { o.Post(); });
            EXPECT_EQ(aceito, c.aceito) << c.tipo;
            if (aceito)
                EXPECT_DOUBLE_EQ(o["IMPOSTO_CREDITADO"].asFloat(), c.gravado) << c.tipo;
            else
                o.Cancel();
        }
        // The posted lines are still held by the query; ApplyUpdates writes them in one
        // transaction, and CommitUpdates drops the pending changes only after the commit.
        dataBase().StartTransaction();
        o.ApplyUpdates();
        dataBase().Commit();
        o.CommitUpdates();
    });
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Tipo imposto inválido !")});
    // Each entry is tax type, taxation type and value. The middle 1 is never set by the test, so
    // posting fills it in. The refused type 20 left no line.
    EXPECT_EQ(texto("select string_agg(codigo_tipo_imposto || ':' || codigo_tipo_tributacao || ':' || imposto_creditado,"
                    " ' ' order by codigo_tipo_imposto) from orbek_mat.tributacao_entrada"
                    " where sequencial_nota_entrada = 8901"),
              "5:1:33 6:1:7 11:1:10");
}

} // namespace
