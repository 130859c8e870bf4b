// The incoming note's item and tax dialogs on the note screen, over demo note 8971 (company 2,
// no electronic invoices, service item 8971) and demo note 8972 (company 1, electronic invoices,
// species item 8972); the rules without widgets as tables.
#include "payables_fixture.h"

#include "forms/u_pesquisa_global2.h"
#include "forms/u_pesquisa_global5.h"
#include "payables/nota_entrada_itens_regras.h"
#include "payables/u_nota_entrada.h"
#include "payables/u_nota_entrada_detalhe.h"
#include "payables/u_nota_entrada_itens.h"
#include "payables/u_nota_entrada_tributacao.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/messages.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace orbek;
using namespace orbek::test;

namespace {

// Checks the item and tax rules twice: as plain functions over tables of cases, then through the
// dialogs on the note screen. A dialog test sets up a VigiaJanela for the dialog's object name,
// makes the call that opens it, and does its work in the watcher's callback, which ends by closing
// or saving the dialog. The dialogs edit the current line of the note screen's own queries, so a
// test sets a field there and calls the exit handler as if the user had left the field. Most
// answer every question with "No", so that closing drops the line. Demo notes 8971 and 8972 are
// put back around each test.
void limpaDialogosNota() {
    db::Database& d = dataBase();
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_mat.tributacao_entrada where sequencial_nota_entrada in (8971, 8972)");
    // The demo item has the same key as its note and stays; any other item of the note came from a
    // test.
    d.execute("delete from orbek_pec.item_descricao_nota where sequencial_nota_entrada = 8971 and id_item_descricao_nota <> 8971");
    d.execute("delete from orbek_pec.item_especie_nota where sequencial_nota_entrada = 8972 and id_item_especie_nota <> 8972");
    // The totals are written back because storing an item can change them, and the other-tax test
    // counts on 3500 as its base.
    d.execute("update orbek_mat.nota_entrada set valor_total = 3500, total_produtos = 3500 where sequencial_nota_entrada = 8971");
    d.execute("update orbek_mat.nota_entrada set valor_total = 26000, total_produtos = 26000 where sequencial_nota_entrada = 8972");
}

struct DialogosNotaTest : PayablesTest {
    void SetUp() override {
        PayablesTest::SetUp();
        limpaDialogosNota();
    }
    void TearDown() override {
        // The list and the forms on it go first, so nothing is still showing the rows that are
        // cleaned next. The pointer is null when the test has freed the list or never opened one.
        if (lista) lista->Free();
        limpaDialogosNota();
        PayablesTest::TearDown();
    }
    void abre(double Empresa, double Seq, bool Automatica, const std::function<void(TF_NotaEntradaDetalhe*)>& f) {
        abreNotaEntrada(lista, Empresa, Seq, Automatica, f);
    }
    QPointer<TF_NotaEntrada> lista;
};

// A dialog may lock a field by making it read-only or by disabling it; the tests care about the
// effect and not which way was used.
bool travado(QWidget* w) { return ui::dataReadOnly(w) || !w->isEnabled(); }

// ---- Rules ----

TEST(NotaEntradaItensRegras, TheTaxationTypeOpensRateValueAndCorrespondingRate) {
    // tipoFinal is the type that comes out, because the rule may replace the one that went in. The
    // first three flags say which fields open, zera and limpa which ones are emptied, and
    // substituicao whether that type can be chosen.
    struct Caso {
        int imposto, tipo;
        int tipoFinal;
        bool aliquota, valor, correspondente, zera, limpa, substituicao;
    };
    // Tax 1 is ICMS and 2 is IPI. A taxed line opens rate and value and clears the corresponding
    // rate. The exempt type and its like do the reverse: they zero and close both and open the
    // corresponding rate. ICMS substitution opens the value alone and empties nothing.
    const Caso casos[] = {
        {1, kTributado, kTributado, true, true, false, false, true, true},
        {1, kIsentas, kIsentas, false, false, true, true, false, true},
        {1, kOutras, kOutras, false, false, true, true, false, true},
        {1, kDiferenca, kDiferenca, false, false, true, true, false, true},
        {1, kSubstituicao, kSubstituicao, false, true, false, false, false, true},
        {2, kTributado, kTributado, true, true, false, false, true, false},
        {2, kIsentas, kIsentas, false, false, true, true, false, false},
        {2, kSubstituicao, kTributado, true, true, false, false, true, false},  // IPI has no substitution
    };
    for (const Caso& c : casos) {
        const EstadoTributacao e = AbilitaDesabilita(c.imposto, c.tipo);
        // Names the failing row as tax/type, since the checks are the same for each row.
        SCOPED_TRACE(std::to_string(c.imposto) + "/" + std::to_string(c.tipo));
        EXPECT_EQ(e.TipoTributacao, c.tipoFinal);
        EXPECT_EQ(e.Aliquota, c.aliquota);
        EXPECT_EQ(e.Valor, c.valor);
        EXPECT_EQ(e.Correspondente, c.correspondente);
        EXPECT_EQ(e.ZeraAliquotaValor, c.zera);
        EXPECT_EQ(e.LimpaCorrespondente, c.limpa);
        EXPECT_EQ(e.Substituicao, c.substituicao);
    }
}

TEST(NotaEntradaItensRegras, OtherTaxCodesReservedTypedOrBasedOnTheNoteTotal) {
    // The same codes are the ones the other-tax dialog refuses on a note with electronic invoices.
    for (double t : {1.0, 2.0, 3.0, 4.0, 11.0}) EXPECT_TRUE(ImpostoReservadoNfe(t)) << t;
    for (double t : {5.0, 6.0, 7.0, 20.0}) EXPECT_FALSE(ImpostoReservadoNfe(t)) << t;
    // Type 7 takes the whole note total as its base, and its value stays closed because it follows
    // from base and rate.
    const SaidaImpostoOutra sete = RegraImpostoOutra(7, 3500);
    ASSERT_TRUE(sete.Base.has_value());
    EXPECT_DOUBLE_EQ(*sete.Base, 3500);
    EXPECT_FALSE(sete.ValorAberto);
    // Types 5 and 6 work the other way round: the rate is set to 0, the value is typed and the
    // base is left alone.
    for (double t : {5.0, 6.0}) {
        const SaidaImpostoOutra s = RegraImpostoOutra(t, 3500);
        EXPECT_FALSE(s.Base.has_value());
        ASSERT_TRUE(s.Aliquota.has_value());
        EXPECT_DOUBLE_EQ(*s.Aliquota, 0);
        EXPECT_TRUE(s.ValorAberto);
    }
    // A code without a rule of its own changes nothing on the line.
    const SaidaImpostoOutra outro = RegraImpostoOutra(20, 3500);
    EXPECT_FALSE(outro.Base || outro.Aliquota || outro.ValorAberto);
}

TEST_F(DialogosNotaTest, TheTaxSearchOfAnElectronicInvoiceNoteLeavesOutTheGeneratedTaxes) {
    const auto codigos = [](bool nfe) {
        db::Query q;
        q.SQL().setText(SqlPesquisaImpostosPais(nfe));
        q.ParamByName("codigo_pais").setAsFloat(55);
        q.Open();
        std::vector<int> out;
        // Read by position, so the code has to stay the first column of the search.
        for (q.First(); !q.Eof(); q.Next()) out.push_back(static_cast<int>(q.Fields(0).asFloat()));
        return out;
    };
    EXPECT_EQ(codigos(false), (std::vector<int>{1, 2, 5, 6, 11}));
    // 1, 2 and 11 drop out. The reserved codes 3 and 4 are not in the unfiltered list either, so
    // their absence here comes from more than this filter.
    EXPECT_EQ(codigos(true), (std::vector<int>{5, 6}));
}

// ---- Description items ----

TEST_F(DialogosNotaTest, ThePopUpEntriesOfTheItemListsRunTheirButtons) {
    ui::ScriptedDialogs script;
    // Answers every question with "No", so nothing is stored or deleted by a confirmation.
    script.onMessage = [](const ui::Message&) { return ui::mrNo; };
    bool visto = false;
    abre(2, 8971, false, [&](TF_NotaEntradaDetalhe* d) {
        // Checked first because the rest goes through these menus and not through the buttons.
        ASSERT_EQ(d->DBGrid_Itens->popupMenu(), d->PopupMenu_Itens);
        ASSERT_EQ(d->DBGrid_Tributacao->popupMenu(), d->PopupMenu_Tributacao);
        std::vector<std::string> nomes;
        for (ui::MenuItem* i : d->PopupMenu_Tributacao->items()) nomes.push_back(i->text().toStdString());
        // The ampersand marks the access key and is part of the text; the order matters too, as an
        // entry is picked by position below.
        EXPECT_EQ(nomes, (std::vector<std::string>{"&Adiciona", "&Modifica", "&Exclui", "E&xecuta"}));
        // "&Modifica" opens the item dialog on the current item, as its button does.
        VigiaJanela vigia(QStringLiteral("F_NotaEntradaDetalheItem"), [&](QWidget* w) {
            visto = true;
            EXPECT_DOUBLE_EQ(d->Q_ItemNota["ID_ITEM_DESCRICAO_NOTA"].asFloat(), 8971);
            static_cast<TF_NotaEntradaDetalheItem*>(w)->Close();
        });
        // Found by its key, which also proves that Return is bound to the change entry.
        ui::MenuItem* modifica = d->PopupMenu_Itens->findShortCut(QKeySequence(Qt::Key_Return));
        ASSERT_NE(modifica, nullptr);
        EXPECT_EQ(modifica->objectName(), QStringLiteral("Modifica_Itens"));
        modifica->Click();
        // An entry follows its button: off with it, and then its click does nothing.
        d->B_ExcluiItem->setEnabled(false);
        // The third entry is the one that deletes. It follows B_ExcluiItem, so only the button is
        // switched here.
        ui::MenuItem* exclui = d->PopupMenu_Itens->items()[2];
        EXPECT_FALSE(exclui->isEnabled());
        // While the entry is off its shortcut is not found either, so Ctrl+Delete cannot get past
        // a locked button.
        EXPECT_EQ(d->PopupMenu_Itens->findShortCut(QKeySequence(Qt::CTRL | Qt::Key_Delete)), nullptr);
        d->B_ExcluiItem->setEnabled(true);
        EXPECT_TRUE(exclui->isEnabled());
    });
    EXPECT_TRUE(visto);
    // The demo item is still the only one: opening and closing the dialog neither added nor
    // removed a line.
    EXPECT_EQ(texto("select count(*) from orbek_pec.item_descricao_nota where sequencial_nota_entrada = 8971"), "1");
}

TEST_F(DialogosNotaTest, ADescriptionItemTotalsPisCofinsAndIpiFollowTheirRules) {
    ui::ScriptedDialogs script;
    script.onMessage = [](const ui::Message&) { return ui::mrNo; };  // the new item is dropped
    // The search form is a shared global. It is created only when no earlier test has done so, and
    // the queued step below reads its query.
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::create<TF_PesquisaGlobal2>(nullptr);
    bool visto = false;
    abre(2, 8971, false, [&](TF_NotaEntradaDetalhe* d) {
        VigiaJanela vigia(QStringLiteral("F_NotaEntradaDetalheItem"), [&](QWidget* w) {
            visto = true;
            auto* it = static_cast<TF_NotaEntradaDetalheItem*>(w);
            // The dialog has no copy of the item: this is the note screen's query, standing on the
            // new line.
            db::Query& i = d->Q_ItemNota;
            // Both credit codes are already filled in on a new item before anything is typed.
            EXPECT_EQ(i["CODIGO_BASE_CREDITO_PISCOFINS"].asString(), "2");
            EXPECT_EQ(i["CODIGO_TIPO_CREDITO_PISCOFINS"].asString(), "6");
            EXPECT_EQ(it->PageControl1->activePage(), it->TS_Icms);

            // "KG" totals by weight whatever the quantity; any other unit by quantity.
            struct Total {
                const char* unidade;
                double peso, quantidade, total;
            };
            // By weight: 250 * 10 = 2500 for a quantity of 7 or 1. By quantity: 3 * 10 = 30. The
            // last row stays on the item, so 30 is the base for the PIS and COFINS values below.
            for (const Total& c : {Total{"KG", 250, 7, 2500}, Total{"KG", 250, 1, 2500}, Total{"UN", 250, 3, 30}}) {
                i["CODIGO_UNIDADE_MEDIDA"].setAsString(c.unidade);
                i["PESO"].setAsFloat(c.peso);
                i["QUANTIDADE"].setAsFloat(c.quantidade);
                i["VALOR_UNITARIO"].setAsFloat(10);
                // Leaving the unit price computes the total and carries it to the PIS base, so all
                // inputs are set before this call.
                it->DBEdit_ValorUnitarioExit(it->DBEdit_ValorUnitario);
                EXPECT_DOUBLE_EQ(i["Valor Total"].asFloat(), c.total) << c.unidade << " " << c.quantidade;
                EXPECT_DOUBLE_EQ(i["BASE_CALCULO_PIS"].asFloat(), c.total);
            }

            // A situation of tax type 2 zeroes and locks; a taxed one unlocks without the old values.
            i["SITUACAO_TRIBUTARIA_PIS"].setAsString("50");
            it->DBEdit_SituacaoPisExit(it->DBEdit_SituacaoPis);
            i["ALIQUOTA_PERCENTUAL_PIS"].setAsFloat(1.65);
            it->DBEdit_AliquotaPisExit(it->DBEdit_AliquotaPis);
            // 30 * 1.65 / 100 = 0.495, kept as it is and not rounded to cents.
            EXPECT_DOUBLE_EQ(i["VALOR_PIS_NFE"].asFloat(), 30 * 1.65 / 100);
            i["ALIQUOTA_PERCENTUAL_COFINS"].setAsFloat(7.6);
            it->DBEdit_AliquotaCofinsExit(it->DBEdit_AliquotaCofins);
            EXPECT_DOUBLE_EQ(i["VALOR_COFINS_NFE"].asFloat(), 30 * 7.6 / 100);
            // Rates and values are all above zero at this point, so the zeros below come from this
            // change. The PIS situation rules the COFINS fields as well.
            i["SITUACAO_TRIBUTARIA_PIS"].setAsString("98");
            it->DBEdit_SituacaoPisExit(it->DBEdit_SituacaoPis);
            for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
                EXPECT_DOUBLE_EQ(i[c].asFloat(), 0) << c;
            for (QWidget* e : std::initializer_list<QWidget*>{it->DBEdit_AliquotaPis, it->DBEdit_AliquotaCofins,
                                                              it->DBEdit_ValorPis, it->DBEdit_ValorCofins})
                EXPECT_TRUE(travado(e)) << e->objectName().toStdString();
            EXPECT_EQ(i["DESCRICAO_SITUACAO_PIS_COFINS"].asString(), "Outras operações de entrada");
            i["SITUACAO_TRIBUTARIA_PIS"].setAsString("50");
            it->DBEdit_SituacaoPisExit(it->DBEdit_SituacaoPis);
            for (QWidget* e : std::initializer_list<QWidget*>{it->DBEdit_AliquotaPis, it->DBEdit_AliquotaCofins,
                                                              it->DBEdit_ValorPis, it->DBEdit_ValorCofins})
                EXPECT_FALSE(travado(e)) << e->objectName().toStdString();
            // The 1.65 typed before does not come back: opening the fields again leaves them at 0
            // until the user types.
            EXPECT_DOUBLE_EQ(i["ALIQUOTA_PERCENTUAL_PIS"].asFloat(), 0);
            EXPECT_DOUBLE_EQ(i["VALOR_COFINS_NFE"].asFloat(), 0);

            // Typing the situation leaves COFINS alone; the search writes it too.
            i["SITUACAO_TRIBUTARIA_COFINS"].setAsString("0");
            i["SITUACAO_TRIBUTARIA_PIS"].setAsString("73");
            it->DBEdit_SituacaoPisExit(it->DBEdit_SituacaoPis);
            EXPECT_EQ(i["SITUACAO_TRIBUTARIA_COFINS"].asString(), "0");
            // Queued before the click because the search waits for an answer. It walks to the row
            // for "50" and confirms, and the search hands back the row it stands on.
            later([] {
                db::Query& q = F_PesquisaGlobal2->Query;
                for (q.First(); !q.Eof() && q.Fields(0).asString() != "50"; q.Next()) {
                }
                F_PesquisaGlobal2->B_OK->Click();
            });
            it->B_SituacaoPis->Click();
            EXPECT_EQ(i["SITUACAO_TRIBUTARIA_PIS"].asString(), "50");
            // Both situations are now "50", so choosing in the search replaced the "0" that typing
            // had left alone.
            EXPECT_EQ(i["SITUACAO_TRIBUTARIA_COFINS"].asString(), "50");

            // An unknown IPI situation stops the exit with its message, the focus kept.
            script.clear();
            i["SITUACAO_TRIBUTARIA_IPI"].setAsString("77");
            // The message is shown first and SilentAbort then stops the exit without a second one.
            // The handler is called without guarded so that the exception itself can be seen.
            EXPECT_THROW(it->DBEdit_SituacaoIpiExit(it->DBEdit_SituacaoIpi), SilentAbort);
            ASSERT_FALSE(script.messages().empty());
            EXPECT_EQ(script.last().text.toStdString(), "Situação Tributária do IPI inválida!");
            EXPECT_EQ(script.last().type, ui::MsgType::Error);
            // focusWidget gives the field that holds the focus within the form, whether or not its
            // window is active.
            EXPECT_EQ(it->focusWidget(), it->DBEdit_SituacaoIpi);
            // The field sits on the IPI tab, which has to come to the front for the user to see
            // where the focus went.
            EXPECT_EQ(it->PageControl1->activePage(), it->TS_Ipi);
            // A known one: exempt locks the rate at 0, taxed opens it.
            i["ALIQUOTA_IPI"].setAsFloat(5);
            i["SITUACAO_TRIBUTARIA_IPI"].setAsString("02");
            it->DBEdit_SituacaoIpiExit(it->DBEdit_SituacaoIpi);
            EXPECT_DOUBLE_EQ(i["ALIQUOTA_IPI"].asFloat(), 0);
            EXPECT_TRUE(travado(it->DBEdit_AliquotaIpi));
            i["SITUACAO_TRIBUTARIA_IPI"].setAsString("00");
            it->DBEdit_SituacaoIpiExit(it->DBEdit_SituacaoIpi);
            EXPECT_FALSE(travado(it->DBEdit_AliquotaIpi));
            it->Close();
        });
        // The first argument chooses between species and description items, the second is 0 for a
        // new item and 1 for changing the current one. The watcher must already exist, as the
        // dialog opens inside this call.
        d->ComandoItem(false, 0);
    });
    EXPECT_TRUE(visto);
    EXPECT_EQ(texto("select count(*) from orbek_pec.item_descricao_nota where sequencial_nota_entrada = 8971"), "1");
}

TEST_F(DialogosNotaTest, AStoredItemRegeneratesTheNoteTaxesAndARefusedOneLeavesNothing) {
    ui::ScriptedDialogs script;
    script.onMessage = [](const ui::Message&) { return ui::mrNo; };
    abre(2, 8971, false, [&](TF_NotaEntradaDetalhe* d) {
        VigiaJanela vigia(QStringLiteral("F_NotaEntradaDetalheItem"), [&](QWidget* w) {
            auto* it = static_cast<TF_NotaEntradaDetalheItem*>(w);
            db::Query& i = d->Q_ItemNota;
            i["DESCRICAO"].setAsString("Suplemento proteico");
            // 4 units at 250 make 1000, and 12 % of that is 120; both are looked for in the stored
            // rows at the end.
            i["CODIGO_UNIDADE_MEDIDA"].setAsString("UN");
            i["QUANTIDADE"].setAsFloat(4);
            i["VALOR_UNITARIO"].setAsFloat(250);
            i["CODIGO_SITUACAO_TRIBUTARIA"].setAsString("000");
            i["ALIQUOTA_ICMS"].setAsFloat(12);
            i["SITUACAO_TRIBUTARIA_PIS"].setAsString("98");
            i["SITUACAO_TRIBUTARIA_IPI"].setAsString("77");  // unknown: the save is refused
            // Grava is called directly to see the abort. The count that follows is read while the
            // dialog is still open, so it shows that the refused save stored nothing.
            EXPECT_THROW(it->Grava(), SilentAbort);
            EXPECT_EQ(texto("select count(*) from orbek_pec.item_descricao_nota where sequencial_nota_entrada = 8971"), "1");
            i["SITUACAO_TRIBUTARIA_IPI"].setAsString("02");
            // Saves from the same dialog after one field was put right: a refusal leaves the line
            // open for editing.
            it->B_Grava->Click();
        });
        d->ComandoItem(false, 0);
    });
    EXPECT_EQ(texto("select count(*) from orbek_pec.item_descricao_nota where sequencial_nota_entrada = 8971"), "2");
    // The test never sets a total, so this 1000 was worked out by the dialog.
    EXPECT_EQ(texto("select valor_total_item from orbek_pec.item_descricao_nota where sequencial_nota_entrada = 8971"
                    " and descricao = 'Suplemento proteico'"),
              "1000");
    // The ICMS line of the 12 % item was generated with it.
    EXPECT_EQ(texto("select string_agg(base_calculo || '/' || imposto_creditado, ',') from orbek_mat.tributacao_entrada"
                    " where sequencial_nota_entrada = 8971 and codigo_tipo_imposto = 1 and aliquota = 12"),
              "1000/120")
        << texto("select string_agg(codigo_tipo_imposto || ':' || aliquota || ':' || base_calculo || ':' || coalesce(origem, '-'), ',')"
                 " from orbek_mat.tributacao_entrada where sequencial_nota_entrada = 8971")
        << " | " << texto("select string_agg(aliquota_icms || ':' || valor_total_item, ',') from orbek_pec.item_descricao_nota"
                          " where sequencial_nota_entrada = 8971")
        << " | " << script.texts().join(QLatin1Char('|')).toStdString();
}

// ---- Species items ----

TEST_F(DialogosNotaTest, AStoredSpeciesItemOfAnElectronicInvoiceNoteLocksSpeciesQuantityAndPrice) {
    ui::ScriptedDialogs script;
    script.onMessage = [](const ui::Message&) { return ui::mrNo; };
    // Each flag is true when the field or button was locked. aberto tells a dialog that never
    // opened from one with everything open.
    struct Visto {
        bool aberto = false, especie = false, quantidade = false, preco = false, busca = false, ipi = false;
    };
    // Builds a watcher callback that fills the given record and closes the dialog. It keeps a
    // reference, so the record has to outlive the watcher.
    const auto olha = [](Visto& v) {
        return [&v](QWidget* w) {
            auto* it = static_cast<TF_NotaEntradaDetalheItemEspecie*>(w);
            v.aberto = true;
            v.especie = travado(it->DBEdit_Especie);
            v.quantidade = travado(it->DBEdit_Quantidade);
            v.preco = travado(it->DBEdit_ValorUnitario);
            v.busca = !it->B_Especie->isEnabled();
            EXPECT_EQ(it->PageControl1->activePage(), it->TS_Icms);
            v.ipi = travado(it->DBEdit_AliquotaIpi);
            it->Close();
        };
    };
    Visto guardado, novo;
    abre(1, 8972, true, [&](TF_NotaEntradaDetalhe* d) {
        // Without electronic invoices on this company the locks checked below would not be
        // expected. A failed ASSERT leaves only this callback, which is why aberto is checked
        // again outside.
        ASSERT_EQ(d->utiliza_nfe, 1);
        // The change command works on the current line, so the stored item is made current first.
        ASSERT_TRUE(d->Q_ItemEspecieNota.Locate("ID_ITEM_ESPECIE_NOTA", db::Value(8972.0)));
        {
            // Both watchers wait for the same object name; the braces end this one before the next
            // is created.
            VigiaJanela vigia(QStringLiteral("F_NotaEntradaDetalheItemEspecie"), olha(guardado));
            d->ComandoItem(true, 1);
        }
        {
            VigiaJanela vigia(QStringLiteral("F_NotaEntradaDetalheItemEspecie"), olha(novo));
            d->ComandoItem(true, 0);
        }
    });
    ASSERT_TRUE(guardado.aberto);
    // Species, quantity, price and the species search are locked together on the stored item.
    EXPECT_TRUE(guardado.especie && guardado.quantidade && guardado.preco && guardado.busca);
    EXPECT_TRUE(guardado.ipi);  // its IPI situation "49" is not taxed
    ASSERT_TRUE(novo.aberto);
    // The new item on the same note has all four open, so the lock comes from the item being
    // stored and not from the note alone.
    EXPECT_FALSE(novo.especie || novo.quantidade || novo.preco || novo.busca);
}

// ---- ICMS/IPI line ----

TEST_F(DialogosNotaTest, ANewTaxLineOpensAsIcmsTaxedAndAnExemptIpiLineReopensAtZero) {
    ui::ScriptedDialogs script;
    script.onMessage = [](const ui::Message&) { return ui::mrNo; };
    bool visto = false;
    abre(2, 8971, false, [&](TF_NotaEntradaDetalhe* d) {
        // The tax dialog is reached through its global, which has to be set once the note screen
        // is open.
        ASSERT_TRUE(F_NotaEntradaDetalheTributacao);
        VigiaJanela vigia(QStringLiteral("F_NotaEntradaDetalheTributacao"), [&](QWidget* w) {
            visto = true;
            auto* t = static_cast<TF_NotaEntradaDetalheTributacao*>(w);
            db::Query& l = d->Q_Tributacao;
            // A new line starts as tax 1 (ICMS) and type 1 (taxed), so the rate is open and the
            // corresponding rate closed.
            EXPECT_DOUBLE_EQ(l["CODIGO_TIPO_IMPOSTO"].asFloat(), 1);
            EXPECT_DOUBLE_EQ(l["CODIGO_TIPO_TRIBUTACAO"].asFloat(), 1);
            EXPECT_FALSE(travado(t->DBEdit_Aliquota));
            EXPECT_TRUE(travado(t->DBEdit_AliquotaCorresp));
            // Entry 4 of the group is substitution, which only ICMS offers.
            EXPECT_TRUE(t->RG_Tipo->itemEnabled(4));
            l["BASE_CALCULO"].setAsFloat(1000);
            l["ALIQUOTA"].setAsFloat(12);
            // Leaving the rate works out 1000 * 12 / 100 = 120. The rate and tax are then above
            // zero for the exempt case to clear.
            t->DBEdit_AliquotaExit(t->DBEdit_Aliquota);
            EXPECT_DOUBLE_EQ(l["IMPOSTO_CREDITADO"].asFloat(), 120);
            // IPI, exempt: rate and tax at 0 and locked, corresponding rate open, no substitution.
            l["CODIGO_TIPO_IMPOSTO"].setAsFloat(2);
            l["CODIGO_TIPO_TRIBUTACAO"].setAsFloat(kIsentas);
            // Setting the fields on the line does not by itself change the form, so the rule is
            // applied by this call.
            t->AbilitaDesabilita();
            EXPECT_DOUBLE_EQ(l["ALIQUOTA"].asFloat(), 0);
            EXPECT_DOUBLE_EQ(l["IMPOSTO_CREDITADO"].asFloat(), 0);
            EXPECT_TRUE(travado(t->DBEdit_Aliquota));
            EXPECT_TRUE(travado(t->DBEdit_ValorImposto));
            EXPECT_FALSE(travado(t->DBEdit_AliquotaCorresp));
            EXPECT_FALSE(t->RG_Tipo->itemEnabled(4));
            // Back to taxed: open again, still 0 until typed.
            l["ALIQUOTA_ICMS_CORRESP"].setAsFloat(7);
            l["CODIGO_TIPO_TRIBUTACAO"].setAsFloat(kTributado);
            t->AbilitaDesabilita();
            EXPECT_FALSE(travado(t->DBEdit_Aliquota));
            EXPECT_FALSE(travado(t->DBEdit_ValorImposto));
            EXPECT_DOUBLE_EQ(l["ALIQUOTA"].asFloat(), 0);
            EXPECT_DOUBLE_EQ(l["IMPOSTO_CREDITADO"].asFloat(), 0);
            EXPECT_TRUE(l["ALIQUOTA_ICMS_CORRESP"].isNull());
            // An IPI line on substitution moves to taxed.
            l["CODIGO_TIPO_TRIBUTACAO"].setAsFloat(kSubstituicao);
            t->AbilitaDesabilita();
            // The type is changed on the line itself and not just in the choice shown, so a
            // substitution IPI line cannot be stored.
            EXPECT_DOUBLE_EQ(l["CODIGO_TIPO_TRIBUTACAO"].asFloat(), kTributado);
            t->Close();
        });
        // The dialog is given the query on which it opens the new line.
        F_NotaEntradaDetalheTributacao->NovoRegistro(d->Q_Tributacao);
    });
    EXPECT_TRUE(visto);
    // The line was closed with "No", so the 12 % typed on it never reached the table.
    EXPECT_EQ(texto("select count(*) from orbek_mat.tributacao_entrada where sequencial_nota_entrada = 8971"
                    " and aliquota = 12"),
              "0");
}

// ---- Other taxes ----

TEST_F(DialogosNotaTest, OtherTaxCodesFollowTheNoteAndItsElectronicInvoices) {
    ui::ScriptedDialogs script;
    script.onMessage = [](const ui::Message&) { return ui::mrNo; };
    // Without electronic invoices: ICMS is accepted, type 7 takes the note total, 5 opens the value.
    bool semNfe = false;
    abre(2, 8971, false, [&](TF_NotaEntradaDetalhe* d) {
        VigiaJanela vigia(QStringLiteral("F_NotaEntradaDetalheOutraTributacao"), [&](QWidget* w) {
            semNfe = true;
            auto* o = static_cast<TF_NotaEntradaDetalheOutraTributacao*>(w);
            db::Query& l = d->Q_Outra_Tributacao;
            // The value starts closed: without a tax code that opens it, it is computed from base
            // and rate.
            EXPECT_TRUE(travado(o->DBEdit_Valor));
            l["CODIGO_TIPO_IMPOSTO"].setAsFloat(1);
            // Leaving the code also fills in the tax name.
            EXPECT_NO_THROW(o->DBEdit_ImpostoExit(o->DBEdit_Imposto));
            EXPECT_EQ(l["NOME_IMPOSTO"].asString(), "ICMS");
            l["CODIGO_TIPO_IMPOSTO"].setAsFloat(7);
            o->DBEdit_ImpostoExit(o->DBEdit_Imposto);
            // The base is the note's total and not the sum of its items or a typed value.
            EXPECT_DOUBLE_EQ(l["BASE_CALCULO"].asFloat(), 3500);
            EXPECT_TRUE(travado(o->DBEdit_Valor));
            l["ALIQUOTA"].setAsFloat(2);
            // The argument is the field being left. Here 3500 * 2 / 100 = 70.
            o->CalculaImposto(o->DBEdit_Aliquota);
            EXPECT_DOUBLE_EQ(l["IMPOSTO_CREDITADO"].asFloat(), 70);
            l["CODIGO_TIPO_IMPOSTO"].setAsFloat(5);
            o->DBEdit_ImpostoExit(o->DBEdit_Imposto);
            EXPECT_DOUBLE_EQ(l["ALIQUOTA"].asFloat(), 0);
            EXPECT_FALSE(travado(o->DBEdit_Valor));
            l["IMPOSTO_CREDITADO"].setAsFloat(45);
            // With a rate of 0 the product would be 0, but the typed 45 stays because type 5 has
            // its value open.
            o->CalculaImposto(o->DBEdit_BaseCalculo);
            EXPECT_DOUBLE_EQ(l["IMPOSTO_CREDITADO"].asFloat(), 45);
            o->Close();
        });
        d->ComandoOutraTributacao(0);
    });
    EXPECT_TRUE(semNfe);
    EXPECT_TRUE(script.messages().empty() || script.last().type != ui::MsgType::Error);
    // The second note needs a list of its own, so the first one goes before abre is called again.
    lista->Free();

    // With electronic invoices the generated taxes are refused by code.
    std::vector<std::string> recusas;
    bool comNfe = false;
    abre(1, 8972, true, [&](TF_NotaEntradaDetalhe* d) {
        // Created here so that the handlers can be called on it by name. The window the watcher
        // passes in is this same dialog.
        auto* o = ui::create<TF_NotaEntradaDetalheOutraTributacao>(d);
        VigiaJanela vigia(QStringLiteral("F_NotaEntradaDetalheOutraTributacao"), [&](QWidget* w) {
            comNfe = true;
            db::Query& l = d->Q_Outra_Tributacao;
            for (double c : {1.0, 2.0, 3.0, 4.0, 11.0}) {
                // Cleared for each code, so that a refusal without a message is recorded as an
                // empty text and not as the previous one.
                script.clear();
                l["CODIGO_TIPO_IMPOSTO"].setAsFloat(c);
                EXPECT_THROW(o->DBEdit_ImpostoExit(o->DBEdit_Imposto), SilentAbort) << c;
                recusas.push_back(script.messages().empty() ? std::string() : script.last().text.toStdString());
                // A refusal does not empty the field: the user sees the code that has to be
                // changed.
                EXPECT_DOUBLE_EQ(l["CODIGO_TIPO_IMPOSTO"].asFloat(), c);  // the line keeps the code
            }
            // 6 is not reserved, so the same line is accepted once its code is changed.
            l["CODIGO_TIPO_IMPOSTO"].setAsFloat(6);
            EXPECT_NO_THROW(o->DBEdit_ImpostoExit(o->DBEdit_Imposto));
            static_cast<ui::Form*>(w)->Close();
        });
        o->NovoRegistro(d->Q_Outra_Tributacao);
        o->Free();
    });
    EXPECT_TRUE(comNfe);
    // Checked first because the loop below would pass on an empty list.
    ASSERT_EQ(recusas.size(), 5u);
    for (const std::string& r : recusas)
        EXPECT_EQ(r, "O imposto selecionado não pode ser incluído manualmente, ele deve ser parametrizado no sistema"
                     " para gerar automaticamente!");
}

} // namespace
