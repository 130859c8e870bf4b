// The "&Vencimentos" commands and the promissory buttons on the note screen, over demo note 8941
// (company 1, "Automática", total 52000, advance title 8941 linked for 2000, own title 8942).
#include "payables_fixture.h"

#include "forms/u_preview.h"
#include "payables/u_nota_entrada.h"
#include "payables/u_nota_entrada_detalhe.h"
#include "payables/u_nota_entrada_dialogos.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QApplication>
#include <QTimer>

using namespace orbek;
using namespace orbek::test;

namespace {

// Puts note 8941 and its neighbours back to the demo state. It runs before and after each test, so
// a test that stopped halfway does not spoil the next. A new test that changes another column or
// key range has to add its undo here.
void limpaTelaVencimentos() {
    db::Database& d = dataBase();
    // A transaction left open by a failed test is dropped first, so the statements below do not
    // run inside it.
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_mat.vencimentos_nota where sequencial_nota_entrada = 8941 and sequencial_titulo_pagar <> 8941");
    // Restores the advance link for the test that unlinks it. When the row still exists it is left
    // as it stands.
    d.execute("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, codigo_fornecedor, sequencial_titulo_pagar,"
              " valor, valor_pago) values (8941, 3001, 8941, 2000, 2000) on conflict do nothing");
    // Keys 9550 to 9559 are the ones these tests insert themselves. The second condition catches
    // titles the screen created for the note, whose keys are not known beforehand.
    d.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar between 9550 and 9559"
              " or (sequencial_nota_entrada = 8941 and sequencial_titulo_pagar not in (8941, 8942))");
    // Unlinking sets the note of title 8941 to null, so the title has to be attached again.
    d.execute("update orbek_fin.titulo_pagar set sequencial_nota_entrada = 8941 where sequencial_titulo_pagar in (8941, 8942)");
    // Undoes the closing with 'F' and the zeroed icms_rec_origem that single tests write.
    d.execute("update orbek_mat.nota_entrada set situacao = 'A', valor_total = 52000, icms_rec_origem = 3640"
              " where sequencial_nota_entrada = 8941");
    d.execute("delete from orbek_pec.adiantamento_nota_entrada where sequencial_nota_entrada = 8941 and id_acerto <> 8941");
    d.execute("delete from orbek_pec.acerto where sequencial_nota_entrada = 8941 and id_acerto <> 8941");
    // The bank test makes the supplier follow the title's account, so these columns go back to
    // null.
    d.execute("update orbek_mat.fornecedor set codigo_banco = null, codigo_agencia = null, digito_agencia = null,"
              " conta_corrente_fornecedor = null, digito_conta_corrente = null where codigo_fornecedor = 3001");
}

struct VencimentosTelaTest : PayablesTest {
    void SetUp() override {
        PayablesTest::SetUp();
        limpaTelaVencimentos();
    }
    void TearDown() override {
        // The list is freed before the rows behind it are reset. The pointer is null when a test
        // failed before opening it.
        if (lista) lista->Free();
        limpaTelaVencimentos();
        PayablesTest::TearDown();
    }
    // The note list of company 1 in "Automática" mode with note 8941 open on its screen; f runs
    // while the screen is shown, then it closes.
    void abreNota8941(const std::function<void(TF_NotaEntradaDetalhe*)>& f) {
        lista = ui::create<TF_NotaEntrada>(nullptr);
        // The test creates the forms itself, so it also sets the global form pointers by hand,
        // before the screen is used.
        F_NotaEntrada = lista;
        lista->RadioButton2->setChecked(true);
        lista->Abre(1);
        TF_NotaEntradaDetalhe* d = ui::create<TF_NotaEntradaDetalhe>(lista);
        F_NotaEntradaDetalhe = d;
        // The callback is queued before AlteraRegistro because that call returns after the screen
        // has closed. Both captures are copies, so they do not depend on this scope.
        later([d, f] {
            f(d);
            // A test may have closed the screen itself; otherwise it is closed here so that
            // AlteraRegistro can return.
            if (d->isVisible()) d->Close();
        });
        ASSERT_TRUE(lista->MainTable.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(8941.0)));
        d->AlteraRegistro(lista->MainTable);
        d->Free();
    }
    // Inserts an unpaid title of supplier 3001, due in ten days. It sets no note, so a test that
    // wants it on note 8941 adds the vencimentos_nota row itself. The key travels as a double,
    // hence the cast.
    void titulo(int chave, const char* origem, double valor) {
        dataBase().execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local,"
                           " codigo_fornecedor, numero_titulo, numero_titulo_banco, sequencial_especie_titulo, origem,"
                           " data_emissao, data_vencimento, valor, codigo_indice, valor_pago, situacao_aprovacao)"
                           " values ($1::double precision, 1, 1, 3001, 'T', '.', 5, $2::varchar, current_date,"
                           " current_date + 10, $3::double precision, 1, 0, 'N')",
                           {db::Value(double(chave)), db::Value(origem), db::Value(valor)});
    }
    QPointer<TF_NotaEntrada> lista;
};

// Collects the title keys in the order of the list. The cursor ends on the first row, so a caller
// that had located a title must locate it again.
std::vector<int> titulosDaNota(db::DataSet& q) {
    std::vector<int> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(static_cast<int>(q["SEQUENCIAL_TITULO_PAGAR"].asFloat()));
    q.First();
    return out;
}

TEST_F(VencimentosTelaTest, TheTitlesListShowsOwnTitlesAtTheirValueAndLinkedOnesAtThePaidValue) {
    abreNota8941([](TF_NotaEntradaDetalhe* d) {
        EXPECT_EQ(titulosDaNota(d->Q_Titulo_Pagar), (std::vector<int>{8941, 8942}));
        ASSERT_TRUE(d->Q_Titulo_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(8941.0)));
        EXPECT_DOUBLE_EQ(d->Q_Titulo_Pagar["VALOR_TITULO"].asFloat(), 2000);
        // The supplier's document is expected with its punctuation already in place.
        EXPECT_EQ(d->Q_Titulo_Pagar["CGC_FORNECEDOR"].asString(), "000.000.030-01");
        EXPECT_TRUE(d->B_Promissoria->isEnabled());
        EXPECT_FALSE(d->DBDateEdit_Entrada->isEnabled());  // a note with titles keeps its entry date
    });
}

TEST_F(VencimentosTelaTest, ACoveredNoteCreatesNoTitleAndLeavesItsListAsItWas) {
    // The advance link covers 2000 and this title 50000, together the note's total of 52000, so
    // nothing is left for a new title.
    titulo(9550, "T", 50000);
    dataBase().execute("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, codigo_fornecedor,"
                       " sequencial_titulo_pagar, valor_pago) values (8941, 3001, 9550, 50000)");
    abreNota8941([&](TF_NotaEntradaDetalhe* d) {
        ASSERT_EQ(d->Q_Titulo_Pagar.RecordCount(), 3);
        // A fourth link is added behind the open screen. The list would count 4 rows if
        // IncluiVencimento reopened it, so the 3 below shows that it was left alone.
        titulo(9551, "T", 10);
        dataBase().execute("insert into orbek_mat.vencimentos_nota (sequencial_nota_entrada, codigo_fornecedor,"
                           " sequencial_titulo_pagar, valor_pago) values (8941, 3001, 9551, 10)");
        bool listaCriada = false;
        // The watcher records the title detail and closes it, so a wrongly opened window makes the
        // check fail instead of holding up the test.
        VigiaJanela vigia(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QWidget* w) {
            listaCriada = true;
            w->close();
        });
        d->IncluiVencimento();
        EXPECT_FALSE(listaCriada);
        EXPECT_EQ(d->Q_Titulo_Pagar.RecordCount(), 3);  // not reopened
    });
    // These are 8941 and 8942. Titles 9550 and 9551 are tied to the note through vencimentos_nota
    // and have no note of their own, so they do not count.
    EXPECT_EQ(texto("select count(*) from orbek_fin.titulo_pagar where sequencial_nota_entrada = 8941"), "2");
}

TEST_F(VencimentosTelaTest, TheNewTitleTakesWhatTheLinksLeaveAndAdvancesAreOfferedOnlyWhenOpen) {
    // Other open advances of the supplier's group are offered too; only 9552 is chosen.
    ui::ScriptedDialogs script;
    script.onMessage = [](const ui::Message&) { return ui::mrNo; };  // the title detail is left unsaved
    abreNota8941([&](TF_NotaEntradaDetalhe* d) {
        struct Visto {
            bool adiantamentos = false;
            double valor = 0;
            std::string origem, numero;
        };
        // Each run: the advance dialog (choosing every title when asked) and the title detail.
        const auto inclui = [&](bool escolhe) {
            // The result starts as "nothing seen". The two watchers live for one run, and
            // IncluiVencimento returns after the windows have closed, so v is complete when it is
            // returned.
            Visto v;
            VigiaJanela adiantamentos(QStringLiteral("F_NotaEntradaDetalheTituloAdiantamento"), [&v, escolhe](QWidget* w) {
                v.adiantamentos = true;
                auto* a = static_cast<TF_NotaEntradaDetalheTituloAdiantamento*>(w);
                if (!escolhe) {
                    // Leaves the advance dialog without choosing a title.
                    a->SpeedButton1->Click();
                    return;
                }
                db::Query& q = a->Q_Titulo_Adiantamento;
                // The grid selects by row number, so the rows are counted along with the query.
                // This relies on the grid showing them in query order.
                int linha = 0;
                for (q.First(); !q.Eof(); q.Next(), ++linha)
                    if (q["SEQUENCIAL_TITULO_PAGAR"].asFloat() == 9552) a->DBGrid1->selectRow(linha, true);
                a->SpeedButton2->Click();
            });
            VigiaJanela detalhe(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&v](QWidget* w) {
                // The new title is read through the list form's query while the detail is still
                // open, because closing it unsaved discards the row.
                db::Query& t = F_Titulo_Pagar->Q_TituloPagar;
                v.valor = t["VALOR"].asFloat();
                v.origem = t["ORIGEM"].asString();
                v.numero = t["NUMERO_TITULO"].asString();
                static_cast<ui::Form*>(w)->Close();
            });
            d->IncluiVencimento();
            return v;
        };
        // No advance is on offer yet, so the dialog is skipped. The value is 52000 less the 2000
        // linked to 8941, which gives 50000; the note's own title 8942 is not deducted.
        const Visto semAdiantamento = inclui(false);
        EXPECT_FALSE(semAdiantamento.adiantamentos);
        EXPECT_DOUBLE_EQ(semAdiantamento.valor, 50000);
        EXPECT_EQ(semAdiantamento.origem, "M");
        EXPECT_EQ(semAdiantamento.numero, "2941");
        titulo(9552, "A", 1000);
        // Choosing 9552 links its 1000 first, so the title gets 52000 - 2000 - 1000 = 49000. The
        // title of the first run was never saved and takes nothing away.
        const Visto comAdiantamento = inclui(true);
        EXPECT_TRUE(comAdiantamento.adiantamentos);
        EXPECT_DOUBLE_EQ(comAdiantamento.valor, 49000);
        std::vector<int> titulos = titulosDaNota(d->Q_Titulo_Pagar);
        // Sorted because the check is about which titles are listed, not where the new link
        // appears. Neither unsaved title may be among them.
        std::sort(titulos.begin(), titulos.end());
        EXPECT_EQ(titulos, (std::vector<int>{8941, 8942, 9552}));
    });
}

TEST_F(VencimentosTelaTest, DeletingAnAdvanceTitleOnlyUnlinksIt) {
    ui::ScriptedDialogs script;
    abreNota8941([](TF_NotaEntradaDetalhe* d) {
        ASSERT_TRUE(d->Q_Titulo_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(8941.0)));
        d->ExcluiVencimento();
        EXPECT_EQ(titulosDaNota(d->Q_Titulo_Pagar), (std::vector<int>{8942}));
    });
    // The title is unlinked without a question or a warning.
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(QLatin1Char('|')).toStdString();
    // The title row must survive with a null note. The coalesce turns that null into a text that
    // can be compared.
    EXPECT_EQ(texto("select coalesce(sequencial_nota_entrada::text, 'sem nota') from orbek_fin.titulo_pagar"
                    " where sequencial_titulo_pagar = 8941"),
              "sem nota");
    // The advance link was the note's one row in this table after the reset, so none remains.
    EXPECT_EQ(texto("select count(*) from orbek_mat.vencimentos_nota where sequencial_nota_entrada = 8941"), "0");
}

TEST_F(VencimentosTelaTest, ATitleOfANoteClosedWithFOpensClosedForTheTitleDetail) {
    ui::ScriptedDialogs script;
    // The state is changed before the screen opens, so that the note is loaded as closed.
    dataBase().execute("update orbek_mat.nota_entrada set situacao = 'F' where sequencial_nota_entrada = 8941");
    abreNota8941([](TF_NotaEntradaDetalhe* d) {
        ASSERT_TRUE(d->Q_Titulo_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(8942.0)));
        // Each flag starts at the opposite of what is expected, so the checks fail if the detail
        // window never appears.
        bool fechado = false, origemLivre = true, aberto = false;
        VigiaJanela vigia(QStringLiteral("F_Titulo_Pagar_Detalhe"), [&](QWidget* w) {
            auto* t = static_cast<TF_Titulo_Pagar_Detalhe*>(w);
            aberto = true;
            fechado = t->v_nota_entrada_fechado;
            origemLivre = t->RG_Origem->isEnabled();
            t->Close();
        });
        d->ModificaVencimento();
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(fechado);
        EXPECT_FALSE(origemLivre);
    });
}

TEST_F(VencimentosTelaTest, ARowStoredWithBank237AndModality31GetsItsCheckDigitsAndTheSupplierFollows) {
    abreNota8941([](TF_NotaEntradaDetalhe* d) {
        db::Query& t = d->Q_Titulo_Pagar;
        // A row inserted straight into the list gets its defaults from the query. Its origin is
        // "D", while a title made by IncluiVencimento gets "M"; the number is the same in both.
        t.Insert();
        EXPECT_EQ(t["ORIGEM"].asString(), "D");
        EXPECT_EQ(t["NUMERO_TITULO"].asString(), "2941");
        EXPECT_DOUBLE_EQ(t["SEQUENCIAL_NOTA_ENTRADA"].asFloat(), 8941);
        t["CODIGO_BANCO_FORNECEDOR"].setAsFloat(237);
        t["MODALIDADE_PAGAMENTO"].setAsString("31");
        t["CODIGO_AGENCIA_FORNECEDOR"].setAsString("1234");
        t["CONTA_CORRENTE_FORNECEDOR"].setAsString("1234567");
        // The check digits are filled in when the row is posted. Both expected values fit modulus
        // 11: for 1234, 1*5 + 2*4 + 3*3 + 4*2 = 30, remainder 8, and 11 - 8 = 3. For 1234567, with
        // weights 2 to 7 repeating from the right, the sum is 106, remainder 7, and 11 - 7 = 4.
        t.Post();
        EXPECT_EQ(t["DIGITO_AGENCIA_FORNECEDOR"].asString(), "3");
        EXPECT_EQ(t["DIGITO_CONTA_FORNECEDOR"].asString(), "4");
        // Drops the posted row from the pending updates, so no title is stored for the note.
        t.CancelUpdates();
    });
    // The supplier keeps the account although the title's updates were cancelled, so its row is
    // written apart from them.
    EXPECT_EQ(texto("select codigo_banco || '/' || codigo_agencia || '-' || digito_agencia || '/' ||"
                    " conta_corrente_fornecedor || '-' || digito_conta_corrente from orbek_mat.fornecedor"
                    " where codigo_fornecedor = 3001"),
              "237/1234-3/1234567-4");
}

TEST_F(VencimentosTelaTest, CancellingThePurchaseTextStillPreviewsTheRuralNote) {
    abreNota8941([](TF_NotaEntradaDetalhe* d) {
        ASSERT_TRUE(d->Q_Titulo_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(8942.0)));
        QString proposto;
        QStringList textos;
        VigiaJanela compra(QStringLiteral("F_NotaEntradaDetalheCompraReferente"), [&](QWidget* w) {
            auto* c = static_cast<TF_NotaEntradaDetalheCompraReferente*>(w);
            proposto = c->Edit1->Text();
            // Cancels the dialog, so the proposed text is not taken over and compra_ref stays
            // empty.
            c->SpeedButton1->Click();
        });
        VigiaJanela previa(QStringLiteral("F_Preview"), [&](QWidget* w) {
            auto* p = static_cast<TF_Preview*>(w);
            // Without a document the list stays empty and the counts below fail, rather than the
            // test crashing here.
            if (p->ppViewer1->document()) textos = p->ppViewer1->document()->pageTexts(0);
            p->Close();
        });
        d->ImprimePromissoria(true);
        EXPECT_EQ(proposto, QStringLiteral("Bovinos para Abate"));
        EXPECT_TRUE(d->compra_ref.empty());
        // The two spaces after "de" enclose the place of the empty purchase text. Both texts are
        // expected twice on the first page.
        EXPECT_EQ(textos.count(QStringLiteral("de  conforme Nota(s) Fiscal(is)")), 2);
        EXPECT_EQ(textos.count(QString::fromUtf8("20 Cabeça(s)")), 2);
    });
}

TEST_F(VencimentosTelaTest, ASettlementAddedFromTheTabChargesItsAdvanceAndDeletingItKeepsTheOthersCharges) {
    ui::ScriptedDialogs script;
    // Yes answers the question asked when the settlement is deleted.
    script.onMessage = [](const ui::Message&) { return ui::mrYes; };
    // Counted before anything is added, because the number of charges expected later depends on
    // how many advances order 5 has.
    const std::string adiantamentos = texto("select count(*) from orbek_pec.adiantamento_compra_gado where id_ordem_compra_gado = 5");
    double novo = 0;
    abreNota8941([&](TF_NotaEntradaDetalhe* d) {
        // Zeroed while the screen is open, so the 3640 found after saving must have been written
        // by the settlement command.
        dataBase().execute("update orbek_mat.nota_entrada set icms_rec_origem = 0 where sequencial_nota_entrada = 8941");
        VigiaJanela dialogo(QStringLiteral("F_NotaEntradaAcerto"), [&](QWidget* w) {
            auto* a = static_cast<TF_NotaEntradaAcerto*>(w);
            EXPECT_TRUE(a->DBEdit_Adiantamento->isEnabled());
            db::Query& q = d->Q_Acerto;
            // The new settlement already has its key while the dialog is open. It is kept to find
            // the row and its charges later.
            novo = q["ID_ACERTO"].asFloat();
            EXPECT_EQ(q["SITUACAO_ACERTO"].asString(), "C");
            EXPECT_DOUBLE_EQ(q["ID_PROPRIEDADE_RURAL"].asFloat(), 2001);
            q["ID_ORDEM_COMPRA_GADO"].setAsFloat(5);
            q["VALOR_ADIANTAMENTO"].setAsFloat(1500);
            q["NOTA_FISCAL_PRODUTOR"].setAsString("7701");
            a->B_Grava->Click();
            // If saving was refused the dialog is still open, and it is closed so that
            // ComandoAcerto can return.
            if (a->isVisible()) a->Close();
        });
        d->ComandoAcerto(0);
        // This also places the cursor on the new settlement, which is the one ComandoAcerto(2)
        // deletes below.
        EXPECT_TRUE(d->Q_Acerto.Locate("ID_ACERTO", db::Value(novo)));
        EXPECT_EQ(d->Q_Acerto.RecordCount(), 2);
        const std::string cobrancas = texto("select count(*) from orbek_pec.adiantamento_nota_entrada where id_acerto = " +
                                            std::to_string(static_cast<long long>(novo)));
        // An order without advances yields one charge for the typed value; otherwise there are as
        // many charges as the order has advances.
        EXPECT_EQ(cobrancas, adiantamentos == "0" ? std::string("1") : adiantamentos);
        EXPECT_EQ(texto("select icms_rec_origem from orbek_mat.nota_entrada where sequencial_nota_entrada = 8941"), "3640");
        d->ComandoAcerto(2);
        EXPECT_EQ(d->Q_Acerto.RecordCount(), 1);
    });
    // Zero means that the dialog never opened, and then the counts below would hold without
    // proving anything.
    ASSERT_NE(novo, 0);
    EXPECT_EQ(texto("select count(*) from orbek_pec.acerto where sequencial_nota_entrada = 8941"), "1");
    EXPECT_EQ(texto("select count(*) from orbek_pec.adiantamento_nota_entrada where sequencial_nota_entrada = 8941"), "1");
    // With the count for the whole note also 1, this shows that the remaining charge is the one of
    // settlement 8941.
    EXPECT_EQ(texto("select count(*) from orbek_pec.adiantamento_nota_entrada where id_acerto = 8941"), "1");
}

} // namespace
