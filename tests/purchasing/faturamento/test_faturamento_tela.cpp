// The billing release of a batch on the detail screen of the test company's orders: the checks in
// order with their texts, the release and its undo (the negotiation data locked and unlocked), the
// quota check writing the items' situation, the cancel and return of a batch with the authority
// reprocessing in the same unit, the closed-batch check of the item commands, and the database's
// own guard of the release for the session's login.
#include "tests/platform/ui/ui_fixture.h"
#include "tests/purchasing/estados/estados_fixture.h"
#include "tests/purchasing/lotes/lotes_fixture.h"

#include "platform/db/errors.h"
#include "platform/ui/text.h"
#include "purchasing/faturamento_lote_regras.h"

using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::lotes;

namespace {

using ui::u;

// This box comes after the pen and closing checks and before the others, so its presence in a list
// of texts tells how far a release got.
const std::string kConfirma = "Deseja liberar a ordem de compra para o faturamento?";

// The order detail opened on its batches, with helpers that click as a user would. Both ultimo and
// erros are overwritten by a new click and describe the latest one only. Rows added to the
// database after construction still count for the checks made at the click, as the quota and
// discount tests rely on.
struct TelaFaturamento : Detalhe {
    explicit TelaFaturamento(double ordem) : Detalhe(ordem) {
        mostra();
        tela->PageControl2->setActivePage(tela->TabSheet12);
    }
    // Clicks the release button answering the boxes with Yes; the texts of the boxes shown.
    QStringList libera(std::initializer_list<int> respostas = {ui::mrYes}) {
        // Scripted per call, so that answers left over and texts shown do not carry into the next
        // click. The default single Yes is for the confirmation; a refusal box after it needs no
        // scripted answer.
        ui::ScriptedDialogs dialogos;
        for (int r : respostas) dialogos.answer(r);
        clica(tela->b_LiberaFaturamento);
        // Taken before the scripted dialogs go out of scope. With no box shown it becomes an empty
        // message, because there is no last one to ask for.
        ultimo = dialogos.messages().empty() ? ui::Message{} : dialogos.last();
        return dialogos.texts();
    }
    // Clicks as the user does: what the click raises goes to the error route (kept in erros).
    void clica(ui::SpeedButton* botao) {
        // The route is in place for this click only. When nothing is raised erros becomes empty,
        // which clears the errors of an earlier click.
        RoutedErrors rota;
        ui::guarded(tela, [botao] { botao->Click(); });
        erros = rota.messages;
    }
    ui::Message ultimo;
    std::vector<std::string> erros;
};

// The release date as text. A batch that is not released reads "<nulo>", so the tests compare with
// that and never with a particular time.
std::string liberacao(double lote = 9001) {
    return texto("select data_liberacao_fat from orbek_pec.lote_abate where id_lote_abate = $1", {lote});
}

// The distinct situations of the order's items in one string: a single letter means that they all
// agree, and "-" stands for an item whose situation is still null.
std::string situacaoItens() {
    return texto("select string_agg(distinct coalesce(situacao, '-'), ',') from orbek_pec.item_ordem_compra_gado "
                 "where id_ordem_compra_gado = 9001");
}

// An order with one batch closed at slaughter, its pen in the batch and one complete carcass price
// row (10 heads of oxen, typified); extras of the order, the batch and the row.
void ordemPronta(const std::string& ordem = "peso_morto = 1", const std::string& extrasLote = {},
                 const std::string& extrasPreco = {}) {
    insereOrdem(9001, "RE", hojeLotes(), kLinha, ordem);
    // Closed at slaughter takes both the date and the user; clearing either one makes the batch
    // open again for the release.
    loteLotes(9001, 9001, "numero_lote = 7, data_encerramento = localtimestamp(0), usuario_encerramento = 'COMPRADOR'",
              1);
    // Applied after the insert, so an extra can overwrite what was just set, such as
    // data_encerramento = null. An empty text must be skipped because an update without
    // assignments is not valid SQL.
    if (!extrasLote.empty())
        dataBase().execute("update orbek_pec.lote_abate set " + extrasLote + " where id_lote_abate = 9001");
    // The third argument puts the pen in the batch. Passing 0 there, as the pen test does, leaves
    // it unallocated and stops the release.
    curral(9001, 9001, 9001, 10, "01");
    // Unit value, weights, species and typification are all filled, so this row passes the checks
    // as it stands and a test has to spoil just the one column it is about.
    preco(9001, 9001, "M", 9911, 10, 2600, 2600, 300, "id_tipificacao_gado = 9901");
    if (!extrasPreco.empty())
        dataBase().execute("update orbek_pec.lote_abate_preco set " + extrasPreco + " where id_lote_abate_preco = 9001");
}

// Read from the database so that the expected texts follow whatever description species 1 has
// there.
std::string boi() { return texto("select descricao from orbek_pec.especie_gado where id_especie_gado = 1"); }

}  // namespace

// The tests share fixed ids from 9000 up, so leftovers of one would collide with the inserts of
// the next. Cleaning on both sides also covers a run that was interrupted before its TearDown.
struct FaturamentoTest : LotesTest {
    void SetUp() override {
        LotesTest::SetUp();
        limpa();
    }
    void TearDown() override {
        limpa();
        LotesTest::TearDown();
    }
    static void limpa() {
        db::Database& d = dataBase();
        // A test that stopped halfway may leave a transaction open. The deletes would then belong
        // to it, and after a failed statement PostgreSQL rejects everything until the rollback.
        if (d.InTransaction()) d.Rollback();
        // The order's negotiated discounts refer to rows of tabela_desconto, so they are deleted
        // before that table's rows.
        d.execute("delete from orbek_pec.ordem_compra_tabela_desconto where id_ordem_compra_gado >= 9000");
        d.execute("delete from orbek_pec.tabela_desconto where id_tabela_desconto >= 9000");
        d.execute("delete from orbek_pec.cota_compra_gado where id_cota_compra_gado >= 9000");
        d.execute("delete from orbek_pec.liberacao_cota where id_liberacao_cota >= 9000");
        d.execute("delete from orbek_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado >= 9000");
        d.execute("delete from orbek_pec.item_ordem_compra_gado where id_ordem_compra_gado >= 9000");
        // The parameter rows belong to the test company and are kept; only the switches that tests
        // turn on go back to 0. A switch left on would bring extra checks into the next test.
        d.execute("update orbek_pec.parametros set validar_especie_negociada_oc = 0 where codigo_empresa = 9");
        d.execute("update orbek_pec.parametro_ordem_compra_gado set controle_desconto = 0, cota_abate_data_digitacao = 0 "
                  "where codigo_empresa = 9");
    }
};

// The batch itself has nothing missing, so the refusal can come only from the two pens of the
// order that are in no batch. It appears instead of the confirmation, not after it.
TEST_F(FaturamentoTest, AnUnallocatedPenOfTheOrderStopsTheReleaseOfACompleteBatch) {
    ordemPronta();
    // Pen 03 is inserted before pen 02, yet the message must list 02 first: the pens are sorted by
    // number and not by insertion.
    curral(9002, 9001, 0, 4, "03");
    curral(9003, 9001, 0, 2, "02");
    TelaFaturamento t(9001);
    // The button stays enabled for such a batch; the refusal is given at the click.
    ASSERT_TRUE(t->b_LiberaFaturamento->isEnabled());
    EXPECT_EQ(t.libera(), QStringList{u("Atenção!\r\rExiste Curral não alocado para o Abate:\r02 - ( " + boi() +
                                        " )\r03 - ( " + boi() + " )\r\rVerifique a Escala do Abate!")});
    EXPECT_EQ(t.ultimo.caption, u("Atenção"));
    EXPECT_EQ(t.ultimo.type, ui::MsgType::Warning);
    EXPECT_EQ(liberacao(), "<nulo>");
    EXPECT_FALSE(t->vLiberandoFaturamento);
    // This flag is true while the batch is not released and turns false with the release, so a
    // refusal must leave it true.
    EXPECT_TRUE(t->liberado_faturamento);
}

// Clears the closing date and then the closing user, to show that either one missing is enough.
// The warning is the only box: the confirmation is never reached.
TEST_F(FaturamentoTest, ABatchNotClosedAtSlaughterIsNotReleased) {
    for (const char* aberto : {"data_encerramento = null", "usuario_encerramento = null"}) {
        // Both rounds use the same ids, so the rows of the first have to go before the second
        // inserts its own.
        limpaLotes();
        limpa();
        ordemPronta("peso_morto = 0", aberto);
        // With peso_morto = 0 the live row matters too. Its 10 heads equal the 10 carcass heads,
        // so the comparison of heads has nothing to object to.
        preco(9002, 9001, "V", 9911, 10, 5000, 2600, 300, "id_tipificacao_gado = 9901");
        TelaFaturamento t(9001);
        ASSERT_TRUE(t->b_LiberaFaturamento->isEnabled()) << aberto;
        EXPECT_EQ(t.libera(), QStringList{u("Atenção!! \r\rEste lote não pode ser liberado para o faturamento, pois não "
                                            "foi encerrado no Abate.")})
            << aberto;
        EXPECT_EQ(liberacao(), "<nulo>");
    }
}

// Each case starts from the complete batch, changes one thing and expects either the confirmation
// alone (released) or the confirmation followed by one refusal. The cases without refusal matter
// as much as the others: they mark where a check must let a row through.
TEST_F(FaturamentoTest, TheChecksAfterTheConfirmationStopInOrderWithTheirTexts) {
    const std::string valor =
        "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero.\rProcesso Interrompido";
    const std::string divergente =
        "Quantidades divergentes entre peso vivo e peso morto da Espécie " + boi() + ".\rProcesso Interrompido";
    struct Caso {
        const char* nome;
        // SQL assignments handed to ordemPronta for the order, the batch and the price row 9001.
        // An empty text leaves that part complete.
        std::string ordem, lote, linha;
        std::function<void()> mais;  // further rows
        std::string recusa;          // empty: released
    };
    const auto linhaExtra = [](const char* tipo, double cabecas, double peso, const std::string& extras) {
        // Captures by value because the returned function runs later, inside the loop, when the
        // arguments of this call are gone.
        return [=] { preco(9002, 9001, tipo, 9911, cabecas, peso, peso, 300, extras); };
    };
    // Sets the carcass heads on the existing row and adds a live row beside it. With 10 live
    // heads, 11 carcass heads are refused while 10 and 9 are released.
    const auto vivo = [](double cabecasVivas, double cabecasMortas) {
        return [=] {
            dataBase().execute("update orbek_pec.lote_abate_preco set quantidade = $1 where id_lote_abate_preco = 9001",
                               {cabecasMortas});
            preco(9002, 9001, "V", 9911, cabecasVivas, 5000, 2600, 300, "id_tipificacao_gado = 9901");
        };
    };
    // Two limits are finer than they look. A unit value of 0.004 is refused like a missing one
    // because it rounds to 0.00, and a net weight of 0.5 is refused although it is above zero.
    const std::vector<Caso> casos = {
        {"a unit value missing", "peso_morto = 1", {}, "valor_unitario = null", {}, valor},
        {"a unit value rounding to zero", "peso_morto = 1", {}, "valor_unitario = 0.004", {}, valor},
        {"a rendering row without value", "peso_morto = 1", {}, {},
         [] {
             // Inserted without a typification first; the rendering one is created next and
             // assigned last, since the row can refer to it only once it exists.
             preco(9002, 9001, "M", 9911, 1, 200, 200, 0, "valor_unitario = null, especie_pauta = null");
             // Flagged graxaria = 1, which is what exempts the row from the unit value check. The
             // conflict clause lets the insert pass when id 9902 is already there.
             dataBase().execute("insert into orbek_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto, graxaria) "
                                "values (9902, 'Graxaria Teste', 0, 1) on conflict do nothing");
             // Typification and price-list species are filled in, so the missing unit value is all
             // that is left to object to, and the batch must still be released.
             dataBase().execute("update orbek_pec.lote_abate_preco set id_tipificacao_gado = 9902, especie_pauta = 1 "
                                "where id_lote_abate_preco = 9002");
         },
         {}},
        {"a row without heads and without value", "peso_morto = 1", {}, {},
         linhaExtra("M", 0, 200, "valor_unitario = null, id_tipificacao_gado = 9901"), {}},
        {"no note species in situation C", "peso_morto = 1", "situacao_lote = 'C'", "id_especie_gado_nota = null", {},
         "Existe Classificação sem Espécie Nota Preenchida.\rProcesso Interrompido"},
        {"no note species otherwise", "peso_morto = 1", "situacao_lote = 'A'", "id_especie_gado_nota = null", {}, {}},
        {"no price-list species", "peso_morto = 1", {}, "especie_pauta = null", {},
         "Existe Classificação sem Espécie Pauta Preenchida.\rProcesso Interrompido"},
        {"no discount", "peso_morto = 1", {}, "desconto = null", {},
         "Existe Classificação sem Desconto Preenchido.\rProcesso Interrompido"},
        {"net weight below one kilogram", "peso_morto = 1", {}, "peso_liquido = 0.5", {},
         "Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a zero.\rProcesso Interrompido"},
        {"a price-list species other than the weighed one", "peso_morto = 1", {}, "especie_pauta = 2", {},
         "Existe Espécie Pauta diferente da Espécie Abatida.\rProcesso Interrompido"},
        {"no typification", "peso_morto = 1", {}, "id_tipificacao_gado = null", {},
         "Tipificação das Pesagens não informada.\rProcesso Interrompido"},
        {"10 live against 11 carcass heads", "peso_morto = 0", {}, {}, vivo(10, 11), divergente},
        {"10 live against 10 carcass heads", "peso_morto = 0", {}, {}, vivo(10, 10), {}},
        {"10 live against 9 carcass heads", "peso_morto = 0", {}, {}, vivo(10, 9), {}},
    };
    for (const Caso& c : casos) {
        limpaLotes();
        limpa();
        ordemPronta(c.ordem, c.lote, c.linha);
        // Cases without further rows hold an empty function, and calling an empty std::function
        // throws.
        if (c.mais) c.mais();
        TelaFaturamento t(9001);
        ASSERT_TRUE(t->b_LiberaFaturamento->isEnabled()) << c.nome;
        const QStringList textos = t.libera();
        if (c.recusa.empty()) {
            EXPECT_EQ(textos, QStringList{u(kConfirma)}) << c.nome;
            EXPECT_NE(liberacao(), "<nulo>") << c.nome;
        } else {
            // The whole list is compared, so a second refusal after the first would fail the case
            // too: the checks stop at the first text.
            EXPECT_EQ(textos, (QStringList{u(kConfirma), u(c.recusa)})) << c.nome;
            EXPECT_EQ(t.ultimo.caption, u("Atenção")) << c.nome;
            EXPECT_EQ(liberacao(), "<nulo>") << c.nome;
        }
        // The flag is up only during the click and must be down again after a release as well as
        // after a refusal.
        EXPECT_FALSE(t->vLiberandoFaturamento) << c.nome;
    }
}

// The discount check looks at the whole order and not just the focused batch: batch 9001 has its
// negotiation, and it is the row of batch 9002 that holds the release back.
TEST_F(FaturamentoTest, WithDiscountControlAnotherBatchsRowWithoutNegotiationStopsTheRelease) {
    parametrosCompra("controle_desconto = 1");
    ordemPronta();
    // Closed like the first batch, so the missing negotiation is the only thing that sets it
    // apart.
    loteLotes(9002, 9001, "data_encerramento = localtimestamp(0), usuario_encerramento = 'COMPRADOR'", 2);
    preco(9002, 9002, "M", 9921, 3, 700, 700, 280, "id_tipificacao_gado = 9901");
    // Both discount tables exist from the start, 9001 for the ox row and 9002 for the cow row.
    // Only the first is linked to the order at this point; the check asks for the link, not for
    // the table.
    dataBase().execute("insert into orbek_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, "
                       "id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) values "
                       "(9001, 9, 9911, 9901, null, 1), (9002, 9, 9921, 9901, null, 1)");
    dataBase().execute("insert into orbek_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_ordem_compra_gado, "
                       "id_tabela_desconto, percentual_desconto) values (9001, 9001, 9001, 1)");
    TelaFaturamento t(9001);
    const std::string vaca = texto("select descricao from orbek_pec.especie_gado where id_especie_gado = 2");
    EXPECT_EQ(t.libera(), (QStringList{u(kConfirma),
                                       u("Operação não permitida! Não existe negociação de desconto cadastrada para a "
                                         "\rEspécie: " + vaca + "\rClassificação: Vaca Teste\rTipificação: Fêmea Teste\r"
                                         "Qualidade: \rProcesso Interrompido")}));
    EXPECT_EQ(liberacao(), "<nulo>");
    // The negotiation of the other batch's row: the focused batch is released.
    dataBase().execute("insert into orbek_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_ordem_compra_gado, "
                       "id_tabela_desconto, percentual_desconto) values (9002, 9001, 9002, 1)");
    // The same screen is used without reopening, so the negotiation is looked up at the click.
    EXPECT_EQ(t.libera(), QStringList{u(kConfirma)});
    EXPECT_NE(liberacao(), "<nulo>");
}

// First without a value, then with one typed but not yet saved. The release has to count the typed
// value and store it.
TEST_F(FaturamentoTest, ACommissionTypedByHandMustBeThere) {
    ordemPronta();
    TelaFaturamento t(9001);
    // Set directly on the screen, so the test does not depend on how the order would turn hand
    // typing on; the call after it applies the flag.
    t->digita_comissao = true;
    t->DigitaValorComissao();
    EXPECT_EQ(t.libera(), (QStringList{u(kConfirma), u("É necessário informar o Valor da Comissão para poder liberar a "
                                                      "Ordem de Compra para Faturamento!\rProcesso Interrompido")}));
    EXPECT_EQ(liberacao(), "<nulo>");
    // Typed on the order in edit: the release saves the order first.
    t.ordem().Edit();
    // Not posted here on purpose. The 150 found in the table afterwards can only have been saved
    // by the release.
    t.ordem()["VALOR_COMISSAO"].setAsFloat(150);
    EXPECT_EQ(t.libera(), QStringList{u(kConfirma)});
    EXPECT_EQ(texto("select valor_comissao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9001"), "150");
    EXPECT_NE(liberacao(), "<nulo>");
}

// One screen goes through release answered No, release, undo answered No and undo, with the same
// button doing both directions. The enabled state of the controls is compared with the date in the
// database at each turn.
TEST_F(FaturamentoTest, TheReleaseLocksTheNegotiationAndTheUndoUnlocksIt) {
    ordemPronta();
    TelaFaturamento t(9001);
    ASSERT_TRUE(t->liberado_faturamento);
    ASSERT_EQ(t->b_LiberaFaturamento->hint(), u("Libera Ordem de Compra para o Faturamento."));
    // No: nothing changes.
    EXPECT_EQ(t.libera({ui::mrNo}), QStringList{u(kConfirma)});
    EXPECT_EQ(liberacao(), "<nulo>");
    // An answer of No must not lock anything; the slaughter date stands for the controls that the
    // release disables further down.
    EXPECT_TRUE(t->DBDateAbate->isEnabled());

    EXPECT_EQ(t.libera(), QStringList{u(kConfirma)});
    EXPECT_NE(liberacao(), "<nulo>");
    EXPECT_FALSE(t->liberado_faturamento);
    EXPECT_EQ(t->b_LiberaFaturamento->hint(), u("Desfaz Liberação da Ordem de Compra para o Faturamento."));
    EXPECT_FALSE(t->SpeedButton1->isEnabled());
    // A right to change the batch prices gained by an earlier login does not survive the release.
    EXPECT_FALSE(t->login_alteracao_LoteAbatePreco);
    for (QWidget* w : std::initializer_list<QWidget*>{t->DBEdit1, t->DBDateAbate, t->DBEdit4, t->cxDBRadioGroupNegociacao,
                                                      t->SpeedButton15, t->DBEditPesoOrigem})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // No schedule closed: rancher and property stay open.
    EXPECT_TRUE(t->DBEdit2->isEnabled());
    // The batch data may be read again by the release, but the focus has to stay on the batch that
    // was released.
    EXPECT_EQ(t->Q_LoteAbate["ID_LOTE_ABATE"].asFloat(), 9001);

    // A second release of the same batch is refused by the database itself.
    {
        // Calls the package directly, past the screen whose button would now offer the undo, to
        // show that the database refuses a second release on its own.
        db::Database& d = dataBase();
        EXPECT_THROW(d.execute("call pkg_lote_abate.liberar_faturamento(9001)"), db::DatabaseError);
    }

    // The undo, answered No then Yes.
    {
        // One script for both clicks, answered one at a time: after the No the list holds exactly
        // one question and the date is still there.
        ui::ScriptedDialogs dialogos;
        dialogos.answer(ui::mrNo);
        t.clica(t->b_LiberaFaturamento);
        EXPECT_EQ(dialogos.texts(), QStringList{u("Deseja desfazer a liberação da ordem de compra para o faturamento?")});
        EXPECT_NE(liberacao(), "<nulo>");
        dialogos.answer(ui::mrYes);
        t.clica(t->b_LiberaFaturamento);
    }
    EXPECT_EQ(liberacao(), "<nulo>");
    EXPECT_TRUE(t->liberado_faturamento);
    EXPECT_TRUE(t->SpeedButton1->isEnabled());
    EXPECT_TRUE(t->DBDateAbate->isEnabled());
    EXPECT_FALSE(t->vLiberandoFaturamento);
}

// The rule is tested in the package first and on the screen afterwards. An open settlement that is
// not cancelled makes the undo raise and keeps the date; once cancelled, the same undo goes
// through.
TEST_F(FaturamentoTest, TheUndoIsRefusedWhileAnUncancelledSettlementHoldsTheBatch) {
    ordemPronta();
    dataBase().execute("call pkg_lote_abate.liberar_faturamento(9001)");
    // Written by hand because releasing sets only what the package sets. It gives the undo a
    // second date to clear.
    dataBase().execute("update orbek_pec.lote_abate set data_liberacao_fat_wf = localtimestamp(0) where id_lote_abate = 9001");
    dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) "
                       "values (9001, 9001, 0, 0)");
    // The settlement holds the batch through this link, not merely by belonging to the same order.
    dataBase().execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values (9001, 9001)");
    EXPECT_THROW(dataBase().execute("call pkg_lote_abate.desfazer_liberacao_faturamento(9001)"), db::DatabaseError);
    EXPECT_NE(liberacao(), "<nulo>");
    // Cancelled, the settlement holds it no longer: both release dates go.
    dataBase().execute("update orbek_pec.acerto set cancelado = 1 where id_acerto = 9001");
    TelaFaturamento t(9001);
    ASSERT_TRUE(t->b_LiberaFaturamento->isEnabled());
    // The screen is opened on a batch already released, so the button starts as the undo without
    // any release made here.
    ASSERT_FALSE(t->liberado_faturamento);
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    t.clica(t->b_LiberaFaturamento);
    EXPECT_TRUE(t.erros.empty());
    EXPECT_EQ(liberacao(), "<nulo>");
    EXPECT_EQ(texto("select data_liberacao_fat_wf from orbek_pec.lote_abate where id_lote_abate = 9001"), "<nulo>");
}

// Goes through the outcomes of the quota check on one screen while rows are added between the
// clicks. A refusal by the check still writes the items as "A"; only a missing payment form leaves
// them untouched.
TEST_F(FaturamentoTest, TheQuotaCheckWritesTheItemsSituationWithTheRelease) {
    parametrosCompra("validar_cota_oc = 1, validar_cota_metodo = 'F'");
    // Unit value and original value are both 150, so the row does not count as raised and no price
    // release is needed: the quota alone decides.
    ordemPronta("peso_morto = 1", {}, "valor_unitario = 150, valor_unitario_original = 150");
    item(9001, 9001, 1, 10, 500, 150);
    TelaFaturamento t(9001);
    // Quota items are kept by state, so they must carry the order's own or the check would not
    // find them.
    const std::string uf = t.ordem()["UF"].asString();
    // Without cash or term payment forms: the warning, nothing written.
    EXPECT_EQ(t.libera(), (QStringList{u(kConfirma),
                                       u("É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!")}));
    // The warning about payment forms comes with no situation to write, so the items stay null and
    // show as "-".
    EXPECT_EQ(situacaoItens(), "-");
    EXPECT_EQ(liberacao(), "<nulo>");

    dataBase().execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
                       "id_ordem_compra_gado, porcentagem, forma_pagamento) values (9001, 9001, 100, 'VI')");
    // No quota for the day: items waiting for a release.
    EXPECT_EQ(t.libera(), (QStringList{u(kConfirma), u("Não Existe Cota Cadastrada para esta Data!")}));
    // The items are marked "A" although the batch was not released: the situation is kept from a
    // refused attempt.
    EXPECT_EQ(situacaoItens(), "A");
    // A quota of 149,99: the negotiated 150,00 is above it.
    dataBase().execute("insert into orbek_pec.cota_compra_gado (id_cota_compra_gado, codigo_empresa, data) "
                       "values (9001, 9, $1)", {hojeLotes().toIso()});
    dataBase().execute("insert into orbek_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado, "
                       "id_especie_gado, uf, preco_avista, preco_aprazo) values (9001, 9001, 1, $1, 149.99, 149.99)",
                       {uf});
    // The row is one cent above the quota: 150.00 against 149.99.
    EXPECT_EQ(t.libera(), (QStringList{u(kConfirma), u("O Valor Negociado Ultrapassa o valor da cota 149,99 !")}));
    EXPECT_EQ(liberacao(), "<nulo>");
    // A newer quota of the day at 150,00 counts: released, items released with it.
    dataBase().execute("insert into orbek_pec.cota_compra_gado (id_cota_compra_gado, codigo_empresa, data) "
                       "values (9002, 9, $1)", {hojeLotes().toIso()});
    dataBase().execute("insert into orbek_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado, "
                       "id_especie_gado, uf, preco_avista, preco_aprazo) values (9002, 9002, 1, $1, 150, 150)",
                       {uf});
    // Both quotas have the same date, so the later one with 150.00 must win over 149.99. The price
    // equals it, and equal is allowed.
    EXPECT_EQ(t.libera(), QStringList{u(kConfirma)});
    EXPECT_EQ(situacaoItens(), "L");
    EXPECT_NE(liberacao(), "<nulo>");
}

// The price check passes and would mark the items "L", but the release after it fails in the
// database. Both writes belong to one unit, so the items must come back without a situation.
TEST_F(FaturamentoTest, AFailedReleaseLeavesTheItemsAsTheyWere) {
    // With the quota off, price releases in use are enough to make the check run and decide a
    // situation; without it there would be no write to take back.
    parametrosCompra("validar_cota_oc = 0, utiliza_liberacao_preco = 1");
    ordemPronta("peso_morto = 1", {}, "valor_unitario_original = 400");  // not raised
    item(9001, 9001, 1, 10, 500, 300);
    dataBase().execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
                       "id_ordem_compra_gado, porcentagem, forma_pagamento) values (9001, 9001, 100, 'PR')");
    TelaFaturamento t(9001);
    // Released elsewhere meanwhile: the database refuses, the items keep their situation.
    dataBase().execute("call pkg_lote_abate.liberar_faturamento(9001)");
    // The screen was opened before the release made behind it, so it still offers to release and
    // asks its question. The refusal by the database is not a box of the check and arrives through
    // the error route.
    EXPECT_EQ(t.libera(), QStringList{u(kConfirma)});
    ASSERT_EQ(t.erros.size(), 1u);
    EXPECT_NE(t.erros[0].find("já foi liberado para o faturamento"), std::string::npos);
    // Not "L": the situation written just before the failure was rolled back with it.
    EXPECT_EQ(situacaoItens(), "-");
    EXPECT_TRUE(t->liberado_faturamento);
    EXPECT_FALSE(dataBase().InTransaction());
}

// Reads the release for the same order, species and form with and without the price row's id. The
// sixth argument alone decides whether a release given to the batch price is considered.
TEST_F(FaturamentoTest, TheBatchPriceReleaseIsSeenByTheBatchCheckOnly) {
    ordemPronta();
    dataBase().execute("insert into orbek_pec.liberacao_cota (id_liberacao_cota, codigo_empresa, id_ordem_compra_gado, "
                       "id_especie_gado, forma_pagamento, data_vencimento, valor_arroba_liberado) "
                       "values (9001, 9, 9001, 1, 'VI', $1, 310)", {hojeLotes().toIso()});
    const db::Value dia(hojeLotes());
    EXPECT_EQ(LeLiberacaoCota(9, 9001, 1, "VI", dia).Valor, 310);
    // The price row has no release of its own yet, so the lookup falls back to the order's 310.
    EXPECT_EQ(LeLiberacaoCota(9, 9001, 1, "VI", dia, 9001).Valor, 310);
    dataBase().execute("insert into orbek_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado, "
                       "id_lote_abate_preco, valor_unitario_liberado) values (9901, 9001, 325)");
    const LiberacaoCota lote = LeLiberacaoCota(9, 9001, 1, "VI", dia, 9001);
    EXPECT_EQ(lote.Valor, 325);
    // The batch-price release comes back under form "V" although "VI" was asked, so a caller must
    // not compare the form with the one it requested.
    EXPECT_EQ(lote.FormaPagamento, "V");
    // The item's lookup passes no batch-price row: the order's release only.
    EXPECT_EQ(LeLiberacaoCota(9, 9001, 1, "VI", dia).Valor, 310);
    // The order's release is for "VI" and does not serve a term lookup.
    EXPECT_FALSE(LeLiberacaoCota(9, 9001, 1, "PR", dia).existe);
    // The cleanup of this fixture does not list this table, so the test removes its row itself.
    dataBase().execute("delete from orbek_pec.lote_abate_preco_liberado where id_lote_abate_preco_liberado = 9901");
}

// Each round cancels the batch, makes the return fail and, for an approved order, returns it
// again. The purchased value tells whether the authority was reprocessed: it starts at 0 and
// becomes 1000, the order's only instalment, when it was. Orders in "PE" and "CA" change the batch
// and leave the authority alone.
TEST_F(FaturamentoTest, CancelAndReturnOfABatchReprocessTheAuthorityInTheSameUnit) {
    parametros("ativa_alcada_compra = 1");
    const auto comprado = [] {
        return texto("select valor_comprado from orbek_pec.alcada_compra_diaria where codigo_empresa = 9");
    };
    const auto situacao = [] { return texto("select situacao from orbek_pec.lote_abate where id_lote_abate = 9001"); };
    for (const char* ordem : {"AP", "PE", "CA"}) {
        limpaLotes();
        limpa();
        insereOrdem(9001, ordem, hojeLotes(), kLinha, "peso_morto = 1");
        // The instalment has the same date as the authority row below. That day is where its 1000
        // has to appear after a reprocessing.
        dataBase().execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
                           "id_ordem_compra_gado, porcentagem, data, valor_parcela) values (9001, 9001, 100, "
                           "timestamp '2031-03-20', 1000)");
        dataBase().execute("insert into orbek_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, "
                           "valor_comprado, valor_faturado, caixa_disponivel) values (9, timestamp '2031-03-20', 5000, "
                           "0, 0, 5000)");
        loteLotes(9001, 9001, "numero_lote = 7, situacao = 'A'", 1);
        TelaFaturamento t(9001);
        // Of the three situations tried only "AP" is reprocessed; the expectations below turn on
        // this.
        const bool reprocessa = std::string(ordem) == "AP";
        {
            ui::ScriptedDialogs dialogos;
            dialogos.answer(ui::mrYes);
            t.clica(t->btnCancelaLote);
            EXPECT_EQ(dialogos.texts(), QStringList{u("Confirma o cancelamento do Lote 7?")});
        }
        EXPECT_EQ(situacao(), "C") << ordem;
        EXPECT_EQ(comprado(), reprocessa ? "1000" : "0") << ordem;
        // Read from the screen's query and not from the table, so the batch list must have been
        // refreshed after the cancel.
        EXPECT_EQ(t->Q_LoteAbate["SITUACAO_LOTE_DESCRICAO"].asString(), "Sim") << ordem;

        // A reprocessing that fails leaves the batch cancelled as it was.
        dataBase().execute("update orbek_pec.alcada_compra_diaria set valor_comprado = 0 where codigo_empresa = 9");
        // Replaced on each round because only the trigger is dropped at the end of one; the
        // function stays.
        dataBase().execute("create or replace function orbek_pec.falha_alcada_teste() returns trigger language plpgsql "
                           "as $$ begin raise exception 'Falha da alçada'; end $$");
        // Any update of the authority now raises, which makes the reprocessing fail after the
        // batch has been changed in the same unit.
        dataBase().execute("create trigger falha_alcada_teste before update on orbek_pec.alcada_compra_diaria "
                           "for each row execute function orbek_pec.falha_alcada_teste()");
        {
            ui::ScriptedDialogs dialogos;
            dialogos.answer(ui::mrYes);
            t.clica(t->btnRetornaLote);
            EXPECT_EQ(dialogos.texts(), QStringList{u("Confirma o retono do Lote 7?")});
            // For the approved order the failure reaches the error route once. The other two never
            // touch the authority table, so the trigger does not fire for them.
            EXPECT_EQ(t.erros.size(), reprocessa ? 1u : 0u) << ordem;
        }
        // Dropped before the checks and the second return, which needs the authority to be
        // writable again.
        dataBase().execute("drop trigger falha_alcada_teste on orbek_pec.alcada_compra_diaria");
        // The failed reprocessing took the batch's return back with it, so it is still "C";
        // without a reprocessing the return stands and gives "A".
        EXPECT_EQ(situacao(), reprocessa ? "C" : "A") << ordem;
        EXPECT_FALSE(dataBase().InTransaction());
        if (reprocessa) {
            ui::ScriptedDialogs dialogos;
            dialogos.answer(ui::mrYes);
            t.clica(t->btnRetornaLote);
            EXPECT_EQ(situacao(), "A");
            EXPECT_EQ(comprado(), "1000");
        }
    }
}

// The check answers true when the item commands may go on. It stops them only when the parameter
// is on and the batch is closed, and the batch is closed from the start, so the first true is due
// to the parameter alone.
TEST_F(FaturamentoTest, TheItemCommandsStopOnceABatchIsClosed) {
    ordemPronta();
    TelaFaturamento t(9001);
    ui::ScriptedDialogs dialogos;
    EXPECT_TRUE(t->validarLoteEncerradoComNegociacaoOC());  // the switch off
    parametros("validar_especie_negociada_oc = 1");
    // The query keeps the parameters it read when it was opened, so the changed switch is not seen
    // until it is reopened.
    t->Q_Parametros.Close();
    t->Q_Parametros.Open();
    EXPECT_FALSE(t->validarLoteEncerradoComNegociacaoOC());
    // One text for two calls: the first, with the switch off, showed nothing.
    EXPECT_EQ(dialogos.texts(), QStringList{u("Atenção!! O Lote já foi encerrado.")});
    EXPECT_EQ(dialogos.last().caption, u("Atenção"));
    dataBase().execute("update orbek_pec.lote_abate set usuario_encerramento = null where id_lote_abate = 9001");
    // Without its closing user the batch no longer counts as closed, although the closing date is
    // still set. The screen is not refreshed in between.
    EXPECT_TRUE(t->validarLoteEncerradoComNegociacaoOC());
}

// Calls the locking method directly with both values. The shipping date and the origin follow the
// argument, while rancher, property and the person responsible for the slaughter stay locked even
// for true, because the schedule's closing date outweighs it.
TEST_F(FaturamentoTest, AClosedScheduleLocksRancherAndPropertyWhateverTheRelease) {
    ordemPronta();
    dataBase().execute("update orbek_pec.lote_abate set data_fechamento = localtimestamp(0) where id_lote_abate = 9001");
    TelaFaturamento t(9001);
    for (bool libera : {true, false}) {
        t->liberaDadosNegociacao(libera);
        EXPECT_EQ(t->DBDateEmbarque->isEnabled(), libera);
        EXPECT_EQ(t->DBEdt_Procedencia->isEnabled(), libera);
        for (QWidget* w : std::initializer_list<QWidget*>{t->DBEdit2, t->SpeedButton9, t->DBEdit3, t->SpeedButton10,
                                                          t->DBEDT_ResponsavelAbate, t->BTN_ResponsavelAbate})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
}

// The database holds the release for the session's login: a plain login releases through the
// package only, and only with the update right of its screens.
TEST_F(FaturamentoTest, TheReleaseHoldsOnTheServerForTheSessionsLogin) {
    ordemPronta();
    // A separate connection under the buyer's login. The fixture's own connection prepares rights
    // and rows, and using it for these statements would say nothing about a plain login.
    db::Database comprador;
    comprador.connect(connectionString(estados::comprador(), estados::senhaComprador()));
    const auto negado = [&](const std::string& sql) {
        try {
            comprador.execute(sql);
        } catch (const db::DatabaseError& e) {
            // SQLSTATE 42501 is PostgreSQL's insufficient privilege. Another database error gives
            // false, as does success, so a mistake in the statement cannot pass for a denial.
            return e.sqlState() == "42501";
        }
        return false;
    };
    EXPECT_TRUE(negado("update orbek_pec.lote_abate set data_liberacao_fat = localtimestamp(0) where id_lote_abate = 9001"));
    // Takes the update right away whether or not the login already has a row. The name is stored
    // in upper case, which the update below has to match.
    dataBase().execute("insert into orbek.direito_usuario (username, no_update) values (upper($1), 1) "
                       "on conflict (username) do update set no_update = 1", {estados::comprador()});
    EXPECT_TRUE(negado("call pkg_lote_abate.liberar_faturamento(9001)"));
    dataBase().execute("update orbek.direito_usuario set no_update = 0 where username = upper($1)", {estados::comprador()});
    // Outside negado, so that a refusal here raises and fails the test.
    comprador.execute("call pkg_lote_abate.liberar_faturamento(9001)");
    EXPECT_NE(liberacao(), "<nulo>");
    // The undo is held in the same way: clearing the date directly is denied, and the package call
    // at the end is the way that works.
    EXPECT_TRUE(negado("update orbek_pec.lote_abate set data_liberacao_fat = null where id_lote_abate = 9001"));
    // What its screens write of a batch stays open to it.
    comprador.execute("update orbek_pec.lote_abate set observacoes_acerto = 'ok' where id_lote_abate = 9001");
    comprador.execute("call pkg_lote_abate.desfazer_liberacao_faturamento(9001)");
    EXPECT_EQ(liberacao(), "<nulo>");
}

// The cancel normally completes its own unit of work. When the caller already has a transaction
// open it must join that one and leave the decision to commit to the caller.
TEST_F(FaturamentoTest, CancelInsideAnOpenTransactionCommitsNothing) {
    insereOrdem(9001, "PE", hojeLotes(), kLinha, "peso_morto = 1");
    loteLotes(9001, 9001, "numero_lote = 7, situacao = 'A'", 1);
    TelaFaturamento t(9001);
    dataBase().StartTransaction();
    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrYes);
    t.clica(t->btnCancelaLote);
    EXPECT_TRUE(t.erros.empty());
    // Still open after the click; the rollback below depends on it.
    ASSERT_TRUE(dataBase().InTransaction());
    EXPECT_EQ(texto("select situacao from orbek_pec.lote_abate where id_lote_abate = 9001"), "C");
    dataBase().Rollback();
    // Back to "A": had the click committed, the rollback could no longer restore it.
    EXPECT_EQ(texto("select situacao from orbek_pec.lote_abate where id_lote_abate = 9001"), "A");
}

// The demo: order 8's batch 1 is released (its quota, its cash release), order 4's batch 3 stops at
// its unallocated pen.
TEST(FaturamentoDemo, OneBatchIsReleasedTheOtherStopsAtItsPen) {
    dataBase();
    // No answer is scripted for the first order, because the pen warning comes before the
    // confirmation and is the only box expected.
    ui::ScriptedDialogs dialogos;
    {
        ListaComDetalhe d(4, 1);
        d->OnShow(d.tela);
        // Focuses the batch by its id, since the release works on the focused batch and the order
        // may have others.
        ASSERT_TRUE(d->Q_LoteAbate.Locate("ID_LOTE_ABATE", db::Value(3.0)));
        ASSERT_TRUE(d->b_LiberaFaturamento->isEnabled());
        ui::guarded(d.tela, [&] { d->b_LiberaFaturamento->Click(); });
        ASSERT_EQ(dialogos.messages().size(), 1u);
        EXPECT_TRUE(dialogos.last().text.contains(u("32 - ( Vaca )")));
    }
    dialogos.clear();
    {
        ListaComDetalhe d(8, 1);
        d->OnShow(d.tela);
        ASSERT_TRUE(d->Q_LoteAbate.Locate("ID_LOTE_ABATE", db::Value(1.0)));
        ASSERT_TRUE(d->b_LiberaFaturamento->isEnabled());
        dialogos.answer(ui::mrYes);
        RoutedErrors erros;
        ui::guarded(d.tela, [&] { d->b_LiberaFaturamento->Click(); });
        // A release refused by the database would show the same single box, so the error route is
        // checked as well as the texts.
        EXPECT_TRUE(erros.messages.empty());
        EXPECT_EQ(dialogos.texts(), QStringList{u(kConfirma)});
        EXPECT_NE(liberacao(1), "<nulo>");
        EXPECT_EQ(texto("select string_agg(distinct situacao, ',') from orbek_pec.item_ordem_compra_gado "
                        "where id_ordem_compra_gado = 8"),
                  "L");
        // Back as the demo has it.
        dataBase().execute("call pkg_lote_abate.desfazer_liberacao_faturamento(1)");
        // An order left in insert or edit is cancelled, so that the screen closes with no pending
        // change to the demo data.
        if (d.ordem().State() != db::DataSetState::Browse) d.ordem().Cancel();
    }
}
