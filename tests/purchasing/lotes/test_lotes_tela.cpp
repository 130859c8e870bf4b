// The batches tab of the detail screen on the test company's orders: the batch list by the order's
// weight basis, the batch focus (its statements do not grow with the price rows, its commands),
// the checks of a price row's post (total, live net weight, species change, heads to settle,
// released batch, justification, price release), the save points (the authority reprocessed in the
// unit that writes the batch change, never committed inside a failed save), the price alteration
// under the authorising login, the totals panel and the launch of a new batch.
#include "lotes_fixture.h"
#include "platform/ui/text.h"
#include "tests/purchasing/estados/estados_fixture.h"

#include "purchasing/u_login_ordem_compra.h"
#include "purchasing/u_ordem_compra_justificativa.h"
#include "platform/db/value.h"


using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::lotes;

namespace {

using ui::u;

// The detail screen shown on an order with its batches tab loaded.
struct TelaLotes : Detalhe {
    // Loads the batches as part of construction, so a test puts its orders, batches, price rows
    // and parameters in the database first. Showing the screen comes before the change of tab.
    explicit TelaLotes(double ordem) : Detalhe(ordem) {
        mostra();
        tela->PageControl2->setActivePage(tela->TabSheet12);
    }
    // The screen's own query, so an Edit or Post made through it runs the screen's checks and
    // calculations.
    db::Query& precos() const { return tela->Q_LoteAbatePreco; }
    // A column that does not exist also answers false, so a false result does not tell a locked
    // column from a misspelt field name.
    bool editavel(const char* campo) const {
        ui::GridColumn* c = tela->cxGrid1->columnByField(QString::fromUtf8(campo));
        return c && !c->readOnly;
    }
    // Puts the price row of that id in edit.
    void edita(double id) {
        // A fatal assertion returns from this helper only; the test that called it goes on. The
        // Locate matters as much as the Edit, because later reads through precos() take the row it
        // stopped on.
        ASSERT_TRUE(precos().Locate("ID_LOTE_ABATE_PRECO", db::Value(id)));
        precos().Edit();
    }
};

// For columns known to hold a number: texto() gives "<nulo>" for a null, which has no leading
// number to take.
double numero(const std::string& sql) { return orbek::db::leadingNumber(texto(sql)).value(); }

}  // namespace

// Runs the same four batches under both weight bases, so the difference between the two lists can
// only come from peso_morto.
TEST_F(LotesTest, CarcassWeightOrdersHideAStartedBatchWithoutHeads) {
    for (double pesoMorto : {1.0, 0.0}) {
        // The second pass inserts the same ids again, so the rows of the first have to go before
        // it.
        limpaLotes();
        insereOrdem(9001, "RE", hojeLotes(), kLinha, "peso_morto = " + std::to_string(static_cast<int>(pesoMorto)));
        loteLotes(9001, 9001, "", 1);                               // not started
        loteLotes(9002, 9001, "data_inicio = localtimestamp(0)", 2);  // started, no heads in its pens
        loteLotes(9003, 9001, "data_inicio = localtimestamp(0)", 3);  // started with heads
        loteLotes(9004, 9001, "data_inicio = localtimestamp(0)", 4);  // started, no pens at all
        // Only 9002 and 9003 get a pen, with 0 and 12 heads. Batch 9004 keeps none, which is a
        // different case from a pen that holds nothing.
        curral(9001, 9001, 9002, 0, "07");
        curral(9002, 9001, 9003, 12, "08");
        TelaLotes t(9001);
        // Collected in the order of the query and compared as a whole, so the order of the batches
        // is checked together with the filter.
        std::vector<double> lotes;
        for (t->Q_LoteAbate.First(); !t->Q_LoteAbate.Eof(); t->Q_LoteAbate.Next())
            lotes.push_back(t->Q_LoteAbate["ID_LOTE_ABATE"].asFloat());
        // By carcass weight only 9002 drops out: it is started and its pens add up to zero heads.
        // 9001 stays because it has not started, and 9004 because it has no pens to add up.
        if (pesoMorto == 1) EXPECT_EQ(lotes, (std::vector<double>{9001, 9003, 9004}));
        else EXPECT_EQ(lotes, (std::vector<double>{9001, 9002, 9003, 9004}));
        ASSERT_TRUE(t->Q_LoteAbate.Locate("ID_LOTE_ABATE", db::Value(9003.0)));
        EXPECT_EQ(t->Q_LoteAbate["CURRAL"].asString(), "08");
        EXPECT_EQ(t->Q_LoteAbate["QUANTIDADE"].asFloat(), 12);
        EXPECT_EQ(t->Q_LoteAbate["PECUARISTA"].asString(), "Rancheiro Um");
        EXPECT_EQ(t->Q_LoteAbate["PROCEDENCIA"].asString(), "Fazenda Teste");
        EXPECT_EQ(t->Q_LoteAbate["SITUACAO_LOTE_DESCRICAO"].asString(), "Não");
    }
}

// Compares the cost of focusing a batch with 60 price rows and one with a single row. A statement
// issued per price row would make the two counts differ by dozens.
TEST_F(LotesTest, ABatchFocusMakesTheSameStatementsWhateverItsPriceRows) {
    insereOrdem(9001, "RE", hojeLotes(), kLinha, "peso_morto = 1");
    loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)", 1);
    loteLotes(9002, 9001, "data_encerramento = localtimestamp(0)", 2);
    preco(9001, 9001, "M", 9911, 5, 1300, 1300, 300);
    dataBase().execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
                       "id_classificacao_pesagem, quantidade, peso, peso_liquido, valor_unitario) "
                       "select 9100 + n, 9002, 'M', 9911, 1, 260, 260, 300 from generate_series(1, 60) n");
    TelaLotes t(9001);
    ASSERT_EQ(t->Q_LoteAbate.RecordCount(), 2);
    // Moves the focus one batch and returns how many statements ran on the shared connection
    // meanwhile. Nothing else may use the database between the two readings, or its statements
    // would be counted too.
    const auto foco = [&](bool proximo) {
        const long long antes = dataBase().statementCount();
        proximo ? t->Q_LoteAbate.Next() : t->Q_LoteAbate.Prior();
        return dataBase().statementCount() - antes;
    };
    // The screen opens on batch 9001, so the first move lands on 9002 with its 60 rows and the
    // second returns to the single row of 9001.
    const long long paraGrande = foco(true);
    EXPECT_EQ(t.precos().RecordCount(), 60);
    const long long paraPequeno = foco(false);
    EXPECT_EQ(t.precos().RecordCount(), 1);
    EXPECT_EQ(paraGrande, paraPequeno);
    // Equality alone would still hold if both moves grew by the same number of statements; this
    // limit catches that.
    EXPECT_LE(paraGrande, 6);
    // Ready and not released: prices and the release are offered, in release mode.
    EXPECT_TRUE(t->SpeedButton1->isEnabled());
    EXPECT_TRUE(t->b_LiberaFaturamento->isEnabled());
    EXPECT_TRUE(t->liberado_faturamento);
    // The head count follows the focus back: 5 from the one row of batch 9001, not the 60 of the
    // batch just left.
    EXPECT_EQ(t->quantidade_inicial, 5);
}

// Each batch is refused prices and release for its own reason: 9001 is not closed, 9002 is
// released with an open settlement, 9003 has a closed one. Cancelling the settlements afterwards
// shows which refusals are lifted.
TEST_F(LotesTest, TheBatchCommandsFollowTheFocusedBatch) {
    insereOrdem(9001, "AC", hojeLotes(), kLinha, "peso_morto = 1");
    loteLotes(9001, 9001, "", 1);  // not closed at slaughter
    loteLotes(9002, 9001, "data_encerramento = localtimestamp(0), data_liberacao_fat = localtimestamp(0)", 2);
    loteLotes(9003, 9001, "data_encerramento = localtimestamp(0)", 3);
    // Settlement 9002 is open and 9003 closed, neither cancelled. The next insert ties each to the
    // batch with the same number.
    dataBase().execute("insert into orbek_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) "
                       "values (9002, 9001, 0, 0), (9003, 9001, 1, 0)");
    dataBase().execute("insert into orbek_pec.acerto_lote (id_acerto, id_lote_abate) values (9002, 9002), (9003, 9003)");
    TelaLotes t(9001);
    struct Caso {
        double lote;
        bool precos, libera, romaneio;
    };
    // The expected flags are the same three times on purpose, as the reasons differ. SpeedButton3
    // stays enabled throughout, so it depends on none of these states.
    for (const Caso& c : {Caso{9001, false, false, true}, Caso{9002, false, false, true}, Caso{9003, false, false, true}}) {
        ASSERT_TRUE(t->Q_LoteAbate.Locate("ID_LOTE_ABATE", db::Value(c.lote)));
        EXPECT_EQ(t->SpeedButton1->isEnabled(), c.precos) << c.lote;
        EXPECT_EQ(t->b_LiberaFaturamento->isEnabled(), c.libera) << c.lote;
        EXPECT_EQ(t->SpeedButton3->isEnabled(), c.romaneio) << c.lote;
    }
    // The open settlement of the released batch is cancelled: its release may be undone.
    dataBase().execute("update orbek_pec.acerto set cancelado = 1 where id_acerto = 9002");
    // The settlement was changed straight in the table, and the commands are worked out when a
    // batch takes the focus. Going to the first batch and back makes 9002 take it again, with no
    // new read of the batch list.
    t->Q_LoteAbate.First();
    ASSERT_TRUE(t->Q_LoteAbate.Locate("ID_LOTE_ABATE", db::Value(9002.0)));
    EXPECT_TRUE(t->b_LiberaFaturamento->isEnabled());
    // The same button works in two directions. False here means that a click would undo the
    // release, true that it would release the batch.
    EXPECT_FALSE(t->liberado_faturamento);
    EXPECT_EQ(t->b_LiberaFaturamento->hint(), u("Desfaz Liberação da Ordem de Compra para o Faturamento."));
    // A batch whose only closed settlement is cancelled is not settled: it may be priced and released.
    dataBase().execute("update orbek_pec.acerto set cancelado = 1 where id_acerto = 9003");
    // EXISTE_ACERTO is a column of the batch list itself, so moving the focus would still show the
    // value read earlier. Leaving the tab and coming back reads the list again.
    t->PageControl2->setActivePage(t->TabSheet2);
    t->PageControl2->setActivePage(t->TabSheet12);  // the batches read again
    ASSERT_TRUE(t->Q_LoteAbate.Locate("ID_LOTE_ABATE", db::Value(9003.0)));
    EXPECT_EQ(t->Q_LoteAbate["EXISTE_ACERTO"].asFloat(), 0);
    EXPECT_TRUE(t->SpeedButton1->isEnabled());
    EXPECT_TRUE(t->b_LiberaFaturamento->isEnabled());
    EXPECT_TRUE(t->liberado_faturamento);
}

// Takes the total of a price row in both purchase units, by kilo and by 15 kg, and compares the
// value worked out at the post with the one the query returns after a save.
TEST_F(LotesTest, APostTotalsTheRowAsTheQueryDoesAndComputesTheLiveNetWeight) {
    insereOrdem(9001, "RE", hojeLotes(), kLinha, "peso_morto = 0");
    loteLotes(9001, 9001, "", 1);
    preco(9001, 9001, "M", 9911, 10, 300, 300, 140);
    preco(9002, 9001, "V", 9911, 10, 500, 500, 300, "desconto = 2, percentual_aproveitamento = 52, desconto_peso = 3");
    preco(9003, 9001, "M", 9921, 10, 1, 1, 0.1);
    parametrosCompra("unidade_compra = 'K'");
    {
        TelaLotes t(9001);
        t.edita(9003);
        // 1 kg at 0.375 gives exactly 0.375, halfway between 0.37 and 0.38, and 0.38 is the one
        // that ends in an even digit. 0.375 has an exact binary form, so the tie is a real one.
        t.precos()["VALOR_UNITARIO"].setAsFloat(0.375);  // a tie: to the even cent
        t.precos().Post();
        EXPECT_DOUBLE_EQ(t.precos()["TOTAL"].asFloat(), 0.38);
        // Until here the total is the one set by the post. Writing the row and opening the prices
        // again brings the total of the query, which must round the same way.
        t->GravaLotesPendentes();
        t->AbrePrecosLote();
        ASSERT_TRUE(t.precos().Locate("ID_LOTE_ABATE_PRECO", db::Value(9003.0)));
        EXPECT_DOUBLE_EQ(t.precos()["TOTAL"].asFloat(), 0.38);
    }
    // The unit changes after the first screen is gone, and the next screen is built with it in
    // place.
    parametrosCompra("unidade_compra = 'A'");
    TelaLotes t(9001);
    t.edita(9001);
    t.precos()["VALOR_UNITARIO"].setAsFloat(150);
    t.precos().Post();
    // With unit 'A' the price is for 15 kg: 300 kg × 150 / 15 = 3000.
    EXPECT_DOUBLE_EQ(t.precos()["TOTAL"].asFloat(), 3000.00);
    // The live page: net weight (500 − 2 %) × 52 % − 3 kg.
    t->PageControlPrecosLote->setActivePage(t->TabSheetPesoVivo);
    // No save was asked for, yet the table already holds 150: changing the price page writes the
    // pending rows.
    EXPECT_EQ(texto("select valor_unitario from orbek_pec.lote_abate_preco where id_lote_abate_preco = 9001"), "150");
    t.edita(9002);
    // Only the heads are edited, so the new net weight is the work of the post: 500 less 2 % is
    // 490, 52 % of that is 254.8, and less 3 kg it is 251.8 instead of the stored 500.
    t.precos()["QUANTIDADE_ACERTO"].setAsFloat(9);
    t.precos().Post();
    EXPECT_DOUBLE_EQ(t.precos()["PESO_LIQUIDO"].asFloat(), 251.8);
    // 251.8 × 300 / 15 = 5036: the total uses the net weight computed in the same post, not the
    // stored 500.
    EXPECT_DOUBLE_EQ(t.precos()["TOTAL"].asFloat(), TotalPrecoLote(251.8, 300, true));
    EXPECT_FALSE(t.editavel("CLASSIFICACAO"));  // the live page hides and locks the weighing class
    EXPECT_FALSE(t->cxGrid1->columnByField(QStringLiteral("CLASSIFICACAO"))->visible());
    EXPECT_TRUE(t->cxGrid1->columnByField(QStringLiteral("DESCONTO_PESO"))->visible());
}

// Changes one species field per case and looks at the whole chain after the post: the original
// value, the value calculated from it, the adjusted value and the total.
TEST_F(LotesTest, ASpeciesChangeReadsTheNegotiatedValueOfTheNewSpecies) {
    struct Caso {
        const char* nome;
        double validar;
        const char* campo;
        double original, calculado, ajustado;
    };
    // The bonus of type 'P' with value 1 takes one percent off the original: 300 gives 297 and 280
    // gives 277.2. In mode 2 the stored 100 is kept and gives 99.
    const Caso casos[] = {
        {"price list only keeps an adjusted 0", 1, "ESPECIE_PAUTA", 300, 297, 0},
        {"note species fills an adjusted 0", 1, "ID_ESPECIE_GADO_NOTA", 280, 277.2, 277.2},
        {"price-table mode reads nothing", 2, "ID_ESPECIE_GADO_NOTA", 100, 99, 0},
    };
    for (const Caso& c : casos) {
        limpaLotes();
        parametrosCompra("validar_cota_oc = " + std::to_string(static_cast<int>(c.validar)));
        insereOrdem(9001, "RE", hojeLotes(), kLinha, "peso_morto = 1");
        // The two items carry different prices, 300 and 280, so the original value found on the
        // row tells which item it was read from.
        item(9001, 9001, 1, 10, 18, 300);
        item(9002, 9001, 2, 10, 12, 280);
        loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)", 1);
        // The row starts with an adjusted value of 0 and an original of 100. Neither matches an
        // item's price, so a value that was read cannot be mistaken for one that was already
        // there.
        preco(9001, 9001, "M", 9911, 10, 2600, 2600, 0,
              "id_tipificacao_gado = 9901, tipo_bonus = 'P', valor_bonus = 1, valor_unitario_original = 100");
        TelaLotes t(9001);
        t.edita(9001);
        t.precos()[c.campo].setAsFloat(2);
        t.precos().Post();
        EXPECT_DOUBLE_EQ(t.precos()["VALOR_UNITARIO_ORIGINAL"].asFloat(), c.original) << c.nome;
        EXPECT_NEAR(t.precos()["UNITARIO_CALCULADO"].asFloat(), c.calculado, 1e-9) << c.nome;
        EXPECT_NEAR(t.precos()["VALOR_UNITARIO"].asFloat(), c.ajustado, 1e-9) << c.nome;
        // The total follows the adjusted value, not the calculated one: 2600 × 277.2 / 15 = 48048
        // in the second case, and zero in the two cases where the adjusted value stays 0.
        EXPECT_DOUBLE_EQ(t.precos()["TOTAL"].asFloat(), TotalPrecoLote(2600, c.ajustado, true)) << c.nome;
    }
}

// The limit is checked against what the screen holds, stored or not yet written. Two posts are
// made before any save, so a sum taken from the table alone would let too many heads through.
TEST_F(LotesTest, HeadsToSettleCountThePendingRowsToo) {
    insereOrdem(9001, "RE", hojeLotes(), kLinha, "peso_morto = 1");
    loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)", 1);
    // 20 heads in the batch, 8 + 8 to settle as stored.
    preco(9001, 9001, "M", 9911, 10, 2600, 2600, 300, "quantidade_acerto = 8");
    preco(9002, 9001, "M", 9921, 10, 2100, 2100, 280, "quantidade_acerto = 8");
    TelaLotes t(9001);
    // 10 + 10 heads of the two rows. The steps below are built around this limit of 20, so the
    // test stops here if it is another number.
    ASSERT_EQ(t->quantidade_inicial, 20);
    ui::ScriptedDialogs dialogos;
    t.edita(9001);
    t.precos()["QUANTIDADE_ACERTO"].setAsFloat(10);
    t.precos().Post();  // 10 + 8
    t.edita(9002);
    t.precos()["QUANTIDADE_ACERTO"].setAsFloat(12);
    EXPECT_THROW(t.precos().Post(), SilentAbort);  // 10 + 12 > 20, though the stored 8 + 12 would pass
    EXPECT_EQ(dialogos.texts(), QStringList{u("Quantidade maior que a permitida! ")});
    // The refused row stays in edit with its values, so the heads can be corrected and posted
    // again without starting over.
    EXPECT_EQ(t.precos().State(), db::DataSetState::Edit);
    t.precos()["QUANTIDADE_ACERTO"].setAsFloat(10);
    t.precos().Post();  // 10 + 10
    t->GravaLotesPendentes();
    EXPECT_EQ(texto("select string_agg(quantidade_acerto::text, ' ' order by id_lote_abate_preco) "
                    "from orbek_pec.lote_abate_preco where id_lote_abate = 9001"),
              "10 10");
    // Written: the stored rows count now, nothing twice.
    t.edita(9001);
    // This row's 10 and the other row's stored 10 make 20, which is allowed. Adding the stored 10
    // of this same row as well would give 30 and refuse the post.
    t.precos()["QUANTIDADE_ACERTO"].setAsFloat(10);
    t.precos()["VALOR_UNITARIO"].setAsFloat(301);
    t.precos().Post();
    // The only message is still the one of the refused 12.
    EXPECT_EQ(dialogos.texts().size(), 1);
}

// Two kinds of refusal with different ends: a missing motive keeps the row in edit to try again,
// while a released batch throws the edit away.
TEST_F(LotesTest, AReleasedBatchAndAMissingJustificationRefuseThePost) {
    insereOrdem(9001, "RE", hojeLotes(), kLinha, "peso_morto = 1");
    loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)", 1);
    preco(9001, 9001, "M", 9911, 10, 2600, 2600, 300);
    parametros("utiliza_motivo_reclassificacao = 1");
    TelaLotes t(9001);
    ui::ScriptedDialogs dialogos;

    // The justification dialog closed without a motive: the row stays in edit, nothing cached.
    whenShown("F_OrdemCompraDetalheJustificativa", [](QWidget* w) {
        // The answer is registered before the Post, because the dialog opens inside it and the
        // Post does not go on until the dialog closes.
        qobject_cast<TF_OrdemCompraDetalheJustificativa*>(w)->SpeedButton1->Click();
    });
    t.edita(9001);
    t.precos()["VALOR_UNITARIO"].setAsFloat(305);
    EXPECT_THROW(t.precos().Post(), SilentAbort);
    EXPECT_EQ(dialogos.texts().last(), u("Para alterar o Valor unitário, é necessário informar a Justificativa! "));
    EXPECT_EQ(t.precos().State(), db::DataSetState::Edit);
    // The refusal comes before the row enters the cache, so a later save point has nothing to
    // write for it.
    EXPECT_FALSE(t.precos().UpdatesPending());
    // With a motive the post is accepted and the motive stored on the row.
    whenShown("F_OrdemCompraDetalheJustificativa", [](QWidget* w) {
        auto* j = qobject_cast<TF_OrdemCompraDetalheJustificativa*>(w);
        j->DBLookupComboBox1->setCurrentIndex(0);
        j->SpeedButton2->Click();
    });
    t.precos().Post();
    EXPECT_TRUE(t.precos().UpdatesPending());
    // The table has the motive although the row's own change is still pending and no save was
    // called, so the motive does not wait for the cached update.
    EXPECT_NE(texto("select id_motivo_reclassificacao from orbek_pec.lote_abate_preco where id_lote_abate_preco = 9001"),
              "<nulo>");

    // Released for billing meanwhile: the edit is cancelled.
    dataBase().execute("update orbek_pec.lote_abate set data_liberacao_fat_wf = localtimestamp(0) where id_lote_abate = 9001");
    t.precos().Edit();
    t.precos()["QUANTIDADE_ACERTO"].setAsFloat(9);
    EXPECT_THROW(t.precos().Post(), SilentAbort);
    EXPECT_EQ(dialogos.texts().last(),
              u("Atenção! Não é possivel alterar as informações pois o lote ja foi liberado para o Faturamento. "
                "Por favor, verifique."));
    EXPECT_EQ(t.precos().State(), db::DataSetState::Browse);
    // The cancel gives back the 10 heads the row had before this edit.
    EXPECT_EQ(t.precos()["QUANTIDADE_ACERTO"].asFloat(), 10);
}

// An item is marked when a price above the calculated one is accepted without a release for it,
// and only once that row is written. The three steps leave out one condition at a time.
TEST_F(LotesTest, TheItemsWaitForAPriceReleaseOnlyForAnAcceptedRowOnceItIsWritten) {
    parametrosCompra("validar_cota_oc = 1, utiliza_liberacao_preco = 1");
    insereOrdem(9001, "RE", hojeLotes(), kLinha, "peso_morto = 1");
    item(9001, 9001, 1, 10, 18, 300);
    loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)", 1);
    // Both rows have a calculated value of 297, the original 300 less one percent, so 310 is above
    // it in each. Only row 9002 has a released price of 310.
    preco(9001, 9001, "M", 9911, 10, 2600, 2600, 297,
          "id_tipificacao_gado = 9901, tipo_bonus = 'P', valor_bonus = 1, valor_unitario_original = 300");
    preco(9002, 9001, "M", 9911, 10, 2600, 2600, 297,
          "id_tipificacao_gado = 9901, tipo_bonus = 'P', valor_bonus = 1, valor_unitario_original = 300");
    dataBase().execute("insert into orbek_pec.lote_abate_preco_liberado (id_lote_abate_preco_liberado, "
                       "id_lote_abate_preco, valor_unitario_liberado) values (9002, 9002, 310)");
    const auto situacao = [] {
        return texto("select situacao from orbek_pec.item_ordem_compra_gado where id_item_ordem_compra_gado = 9001");
    };
    TelaLotes t(9001);
    ui::ScriptedDialogs dialogos;
    // Above the calculated value but refused by the heads check: nothing marked.
    t.edita(9001);
    t.precos()["VALOR_UNITARIO"].setAsFloat(310);
    // 15 heads here and 10 in the other row make 25, over the 20 of the batch, so the post is
    // refused for the heads while the price is too high as well.
    t.precos()["QUANTIDADE_ACERTO"].setAsFloat(15);
    EXPECT_THROW(t.precos().Post(), SilentAbort);
    // The refused row is still in edit. Dropping it first means the save point finds neither the
    // price nor the heads of that attempt.
    t.precos().Cancel();
    t->GravaLotesPendentes();
    EXPECT_EQ(situacao(), "<nulo>");
    // A row with a released price above: accepted, nothing marked.
    t.edita(9002);
    t.precos()["VALOR_UNITARIO"].setAsFloat(310);
    t.precos().Post();
    t->GravaLotesPendentes();
    EXPECT_EQ(situacao(), "<nulo>");
    // Accepted without a released price: marked when the row is written.
    t.edita(9001);
    t.precos()["VALOR_UNITARIO"].setAsFloat(310);
    t.precos().Post();
    // Posted but not written: the mark must not come before the row it belongs to.
    EXPECT_EQ(situacao(), "<nulo>");
    t->GravaLotesPendentes();
    EXPECT_EQ(situacao(), "A");
}

// valor_comprado is the witness: it stands at 0 and becomes 1000 when a reprocessing is committed.
// The test reads it after a failed save, a good save, a save point and an order in 'PE'.
TEST_F(LotesTest, TheAuthorityIsReprocessedInTheUnitThatWritesTheBatchChange) {
    parametros("ativa_alcada_compra = 1");
    insereOrdem(9001, "AP", hojeLotes(), kLinha, "peso_morto = 1");
    // One instalment of 1000 for the whole order, due on the same day as the authority row
    // inserted next, so a reprocessing has 1000 to add to that day.
    dataBase().execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
                       "id_ordem_compra_gado, porcentagem, data, valor_parcela) values (9001, 9001, 100, "
                       "timestamp '2031-03-20', 1000)");
    dataBase().execute("insert into orbek_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, valor_comprado, "
                       "valor_faturado, caixa_disponivel) values (9, timestamp '2031-03-20', 5000, 0, 0, 5000)");
    // Without this the property is not eligible and the toggles below would leave the flag
    // unchanged, with no batch change to write.
    dataBase().execute("update orbek_pec.propriedade_rural set habilitado_ue = 1 where id_propriedade_rural = 9501");
    loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)", 1);
    preco(9001, 9001, "M", 9911, 10, 2600, 2600, 300);
    const auto comprado = [] {
        return numero("select valor_comprado from orbek_pec.alcada_compra_diaria where codigo_empresa = 9");
    };
    const auto ue = [] { return texto("select habilitado_ue from orbek_pec.lote_abate where id_lote_abate = 9001"); };
    TelaLotes t(9001);
    ui::GridColumn* coluna = t->cxGrid2->columnByField(QStringLiteral("HABILITADO_UE"));
    ASSERT_NE(coluna, nullptr);

    // The order's save fails after the batch was written (a price row vanished): all of it rolls
    // back, the authority's figures included, and the changes stay pending.
    t->cxGrid2->toggleCheck(coluna->index());
    t.edita(9001);
    t.precos()["VALOR_UNITARIO"].setAsFloat(301);
    t.precos().Post();
    dataBase().execute("delete from orbek_pec.lote_abate_preco where id_lote_abate_preco = 9001");
    EXPECT_ANY_THROW(t->Grava());
    // The exception must not leave the transaction open, or the next save would join a unit that
    // has already failed.
    EXPECT_FALSE(dataBase().InTransaction());
    EXPECT_EQ(comprado(), 0);
    EXPECT_EQ(ue(), "0");
    // The flag stays cached after the rollback, so the second save writes it without another
    // toggle.
    EXPECT_TRUE(t->Q_LoteAbate.UpdatesPending());
    t.ordem().Cancel();  // the failed save left the order row in edit; it has no change of its own

    // The price row back: the save writes the batch, reprocesses the authority and commits once.
    preco(9001, 9001, "M", 9911, 10, 2600, 2600, 300);
    t->Grava();
    EXPECT_EQ(comprado(), 1000);
    EXPECT_EQ(ue(), "1");
    EXPECT_FALSE(t->Q_LoteAbate.UpdatesPending());

    // A batch change written at a save point outside the save: the same unit.
    dataBase().execute("update orbek_pec.alcada_compra_diaria set valor_comprado = 0 where codigo_empresa = 9");
    t->cxGrid2->toggleCheck(coluna->index());
    t->GravaLotesPendentes();
    EXPECT_EQ(comprado(), 1000);
    EXPECT_EQ(ue(), "0");

    // An order in 'PE' does not reprocess.
    dataBase().execute("update orbek_pec.alcada_compra_diaria set valor_comprado = 0 where codigo_empresa = 9");
    t.ordem().Edit();
    // 'PE' is set only in the order row being edited and never saved; the Cancel below drops it.
    // The reprocessing is skipped all the same, so the decision uses the row on the screen.
    t.ordem()["Situação"].setAsString("PE");
    t->cxGrid2->toggleCheck(coluna->index());
    t->GravaLotesPendentes();
    t.ordem().Cancel();
    EXPECT_EQ(comprado(), 0);
    // The batch itself was written: only the reprocessing is left out, not the save.
    EXPECT_EQ(ue(), "1");
}

TEST_F(LotesTest, TheEuropeanUnionFlagChangesOnlyForAnEligibleProperty) {
    insereOrdem(9001, "RE", hojeLotes(), kLinha, "peso_morto = 1");
    loteLotes(9001, 9001, "", 1);
    TelaLotes t(9001);
    ui::GridColumn* coluna = t->cxGrid2->columnByField(QStringLiteral("HABILITADO_UE"));
    // Nothing here makes the property eligible, so the click is undone without a trace: no pending
    // change and the flag still 0.
    t->cxGrid2->toggleCheck(coluna->index());
    EXPECT_FALSE(t->Q_LoteAbate.UpdatesPending());
    EXPECT_EQ(t->Q_LoteAbate["HABILITADO_UE"].asFloat(), 0);
}

// The right of the session's user and that of the authenticated one are set against each other, so
// each result can follow only one of them.
TEST_F(LotesTest, PriceAlterationAsksTheRightOfTheUserWhoAuthenticated) {
    const auto& cfg = dbSettings();
    // Host, port and database name of the test server are put in the connection parameters before
    // any login dialog is answered.
    dataBase().Params().setValues("SERVER NAME", "host=" + cfg.host + " port=" + cfg.port + " dbname=" + databaseName());
    insereOrdem(9001, "RE", hojeLotes(), kLinha, "peso_morto = 1");
    loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)", 1);
    preco(9001, 9001, "M", 9911, 10, 2600, 2600, 300);
    preco(9002, 9001, "M", 9921, 10, 2100, 2100, 280);
    struct Caso {
        double sessaoPermite;
        std::string usuario, senha;
        bool permite;
    };
    const Caso casos[] = {
        {1, estados::comprador(), estados::senhaComprador(), false},  // the session's right does not count
        {0, estados::aprovador(), estados::senhaAprovador(), true},
    };
    for (const Caso& c : casos) {
        dataBase().execute("update orbek_rh.funcionario set permite_alterar_precos_lote = $1 where username = upper(user)",
                           {c.sessaoPermite});
        TelaLotes t(9001);
        EXPECT_FALSE(t.editavel("VALOR_UNITARIO"));
        ui::ScriptedDialogs dialogos;
        // The case is captured by copy, as the answer runs later, when the dialog appears during
        // the click.
        whenShown("F_LoginOrdemCompra", [c](QWidget* w) {
            auto* l = qobject_cast<TF_LoginOrdemCompra*>(w);
            l->Edit1->setText(ui::qs(c.usuario));
            l->Edit2->setText(ui::qs(c.senha));
            l->B_Ok->Click();
        });
        t->SpeedButton1->Click();
        // A valid login opens the alteration mode even for a user without the price right. That
        // user may change the heads to settle, while the unit value stays locked.
        EXPECT_TRUE(t->login_alteracao_LoteAbatePreco) << c.usuario;
        EXPECT_EQ(t->permite_alterar_precos_lote, c.permite) << c.usuario;
        EXPECT_EQ(t.editavel("VALOR_UNITARIO"), c.permite) << c.usuario;
        EXPECT_TRUE(t.editavel("QUANTIDADE_ACERTO"));
        EXPECT_FALSE(t.editavel("CLASSIFICACAO"));
        EXPECT_EQ(t.precos().State(), db::DataSetState::Edit);
        // Another row of a carcass-weight order: the adjusted value locks again.
        t.precos().Post();
        t.precos().Next();
        EXPECT_FALSE(t.editavel("VALOR_UNITARIO"));
        EXPECT_TRUE(t.editavel("QUANTIDADE_ACERTO"));
    }
    // Cancelled login: no alteration mode.
    TelaLotes t(9001);
    whenShown("F_LoginOrdemCompra", [](QWidget* w) { qobject_cast<TF_LoginOrdemCompra*>(w)->B_Cancel->Click(); });
    t->SpeedButton1->Click();
    EXPECT_FALSE(t->login_alteracao_LoteAbatePreco);
    EXPECT_EQ(t.precos().State(), db::DataSetState::Browse);
}

// The bonuses are worked out on the total less the levy, and the programme parameter decides
// whether they count at all.
TEST_F(LotesTest, TheTotalsPanelWithAndWithoutTheBonusProgramme) {
    insereOrdem(9001, "RE", hojeLotes(), kLinha, "peso_morto = 1, participa_programa_bonus = 1, funrural_livre = 0");
    loteLotes(9001, 9001, "habilitado_ue = 1", 1);
    preco(9001, 9001, "M", 9911, 10, 1000, 1000, 150);  // 1000 kg × 150 / 15 = 10.000,00
    // The quality bonus is the sum of weight, finish and age: 0.5 + 0.3 + 0.2 = 1 %. Fidelity is 1
    // % and the European Union bonus 0.5 %.
    dataBase().execute("insert into orbek_pec.bonus_pecuarista (id_bonus_pecuarista, id_entidade, bonus_fidelidade, "
                       "bonus_ue, bonus_peso, bonus_acabamento, bonus_idade) values (9001, 9001, 1, 0.5, 0.5, 0.3, 0.2)");
    dataBase().execute("insert into orbek_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, "
                       "id_lote_abate) values (9001, 9001, 9001)");
    struct Caso {
        double programa;
        const char* fidelidade;
        const char* ue;
        const char* qualidade;
        const char* liquido;
    };
    // The levy of 1.5 % takes 150 from 10000 and leaves 9850. One percent of that is 98.50 and
    // half a percent 49.25, so the net is 9850 + 98.50 + 49.25 + 98.50 = 10096.25. Without the
    // programme it stays at 9850.
    for (const Caso& c : {Caso{1, "98,50", "49,25", "98,50", "10.096,25"}, Caso{0, "0,00", "0,00", "0,00", "9.850,00"}}) {
        parametrosCompra("programa_bonus = " + std::to_string(static_cast<int>(c.programa)));
        TelaLotes t(9001);
        // The first focus happened while the screen was being built, before this rate was set, so
        // its figures do not include it.
        t->v_aliquota_funrural = 1.5;
        t->cxGrid2DBTableView1FocusedRecordChanged();  // the focus again, with the rate
        db::Query& p = t->Q_TotalLAPreco;
        EXPECT_EQ(p["TOTAL_GERAL"].asFloat(), 10000);
        EXPECT_EQ(p["TOTAL_CABECAS"].asFloat(), 10);
        EXPECT_EQ(p["VALOR_FUNRURAL"].asFloat(), 150);
        // The percentage is 1 in both cases. Turning the programme off clears the amounts shown,
        // not the percentages read.
        EXPECT_EQ(p["PERC_BONUS_QUALIDADE"].asFloat(), 1);
        EXPECT_EQ(t->findChild<ui::DBText*>(QStringLiteral("DBTextBonusFidelidade"))->text(), u(c.fidelidade));
        EXPECT_EQ(t->findChild<ui::DBText*>(QStringLiteral("DBTextBonusUE"))->text(), u(c.ue));
        EXPECT_EQ(t->findChild<ui::DBText*>(QStringLiteral("DBTextBonusQualidade"))->text(), u(c.qualidade));
        EXPECT_EQ(t->findChild<ui::DBText*>(QStringLiteral("DBTextValorLiquido"))->text(), u(c.liquido));
    }
}

// Order 9001 has nothing, 9002 has a batch, and 9003 has a batch and a pen with 5 heads. The last
// meets both conditions and gets the message about the receipt, so that one takes precedence.
TEST_F(LotesTest, ANewBatchIsLaunchedOnlyForAnOrderWithoutReceiptsAndBatches) {
    insereOrdem(9001, "AP", hojeLotes());
    insereOrdem(9002, "AP", hojeLotes());
    insereOrdem(9003, "AP", hojeLotes());
    loteLotes(9002, 9002);
    loteLotes(9003, 9003);
    curral(9003, 9003, 9003, 5);
    Detalhe d(9001);
    ui::ScriptedDialogs dialogos;
    // The screen stands on order 9001 for all three calls; the order that is checked is the one
    // passed in.
    EXPECT_TRUE(d->LancarLoteAbatePreco(9001));
    EXPECT_FALSE(d->LancarLoteAbatePreco(9002));
    EXPECT_FALSE(d->LancarLoteAbatePreco(9003));
    ASSERT_EQ(dialogos.messages().size(), 2u);
    EXPECT_EQ(dialogos.messages()[0].text, u(msg_lotes::LoteExistente));
    EXPECT_EQ(dialogos.messages()[1].text, u(msg_lotes::OrdemRecebida));
    EXPECT_EQ(dialogos.messages()[1].caption, u("Atenção"));
}

// The row is left in edit, without a Post, so the closing itself has to post it, check it and
// write it.
TEST_F(LotesTest, LeavingAnUnchangedOrderWritesThePendingRowsOrStaysOnARefusal) {
    insereOrdem(9001, "RE", hojeLotes(), kLinha, "peso_morto = 1");
    loteLotes(9001, 9001, "data_encerramento = localtimestamp(0)", 1);
    preco(9001, 9001, "M", 9911, 10, 2600, 2600, 300);
    TelaLotes t(9001);
    ui::ScriptedDialogs dialogos;
    t.edita(9001);
    t.precos()["QUANTIDADE_ACERTO"].setAsFloat(11);  // more than the batch has
    // The close action goes in as Hide, and the handler changes it to None when the window must
    // stay open. It is set to Hide again before the second call, since the first one overwrote it.
    ui::CloseAction a = ui::CloseAction::Hide;
    t->OnClose(t.tela, a);
    EXPECT_EQ(a, ui::CloseAction::None);
    EXPECT_EQ(dialogos.texts(), QStringList{u("Quantidade maior que a permitida! ")});
    EXPECT_EQ(t.precos().State(), db::DataSetState::Edit);
    t.precos()["QUANTIDADE_ACERTO"].setAsFloat(9);
    a = ui::CloseAction::Hide;
    t->OnClose(t.tela, a);
    EXPECT_EQ(a, ui::CloseAction::Hide);
    // Nine heads fit in the ten of the batch, and the table has them although the test called
    // neither Post nor a save.
    EXPECT_EQ(texto("select quantidade_acerto from orbek_pec.lote_abate_preco where id_lote_abate_preco = 9001"), "9");
}
