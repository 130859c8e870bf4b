// The detail screen's order totals (stored with the instalments by the order's save), the daily
// cash authority inside the order, the live-weight negotiation of the order and of its batches,
// the negotiated payment days, the cash window and the sale contracts.
#include "tests/purchasing/detalhe/detalhe_fixture.h"

#include "platform/db/errors.h"
#include "purchasing/u_disponibilidade_caixa_detalhe.h"
#include "purchasing/u_ordem_compra_fechamento.h"

using namespace orbek;
using namespace orbek::test;

namespace {

// Today and a day after it: the order's save keeps the slaughter date within days of the server's date.
db::DateTime abateHoje() {
    const QDate d = QDate::currentDate();
    return data(d.year(), d.month(), d.day());
}
// ISO text, because the statements that take it cast the parameter to a timestamp.
std::string diasDepois(int dias) { return QDate::currentDate().addDays(dias).toString(Qt::ISODate).toStdString(); }

// An instalment of an order: payment form 3, species 7, its percentage, value and cash as given.
void parcela(double id, double ordem, double percentual, const std::optional<std::string>& vencimento, double valor = 0,
             double caixa = 0) {
    // An empty due date is stored as null, which the cash window test relies on. The default value
    // and cash of 0 let a test see whether a save wrote the instalment.
    dataBase().execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
                       "id_ordem_compra_gado, codigo_forma_pagamento, porcentagem, sequencial_especie_titulo, "
                       "forma_pagamento, data, valor_parcela, caixa_disponivel) "
                       "values ($1, $2, 3, $3, 7, 'PR', cast($4 as timestamp), $5, $6)",
                       {id, ordem, percentual, vencimento ? db::Value(*vencimento) : db::Value(), valor, caixa});
}

// 40 carcasses of 75 + 75 kg (6 000 kg) on a batch.
void pesagens(double lote) {
    // The ids are built from the batch number, for example 930401 to 930440 for batch 9304, so two
    // batches never share a weighing id.
    dataBase().execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, peso1, peso2) "
                       "select $1 * 100 + g, $1, 75, 75 from generate_series(1, 40) g",
                       {lote});
}

// Removes what these tests add around orders, batches and contracts 9300 to 9399. The links
// between orders and contracts go before the contracts they point to.
void limpaNegociacao() {
    db::Database& d = dataBase();
    // A test that stops halfway may leave its transaction open. It is rolled back first so that
    // the deletes below do not become part of it.
    if (d.InTransaction()) d.Rollback();
    d.execute("delete from orbek_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado between 9300 and 9399");
    d.execute("delete from orbek_pec.item_ordem_compra_gado where id_ordem_compra_gado between 9300 and 9399");
    d.execute("delete from orbek_pec.ordem_compra_gado_contrato where id_ordem_compra_gado between 9300 and 9399");
    d.execute("delete from orbek_pcp.contrato where id_contrato between 9300 and 9399");
    d.execute("delete from orbek_pec.registro_abate where id_lote_abate between 9300 and 9399");
    d.execute("delete from orbek_pec.lote_abate_preco where id_lote_abate between 9300 and 9399");
    d.execute("delete from orbek_pec.alcada_compra_diaria where codigo_empresa = 9");
    // Several tests turn the cash authority on. Left on, it would lock items and terms in the
    // tests that follow.
    parametros("ativa_alcada_compra = 0");
}


// Reads the table itself and not the screen's dataset, so a value still waiting in an edit shows
// as its old one. The column may be an expression such as a coalesce, since it is pasted into the
// statement; only the id is bound.
std::string armazenado(const std::string& coluna, const char* tabela, const char* chave, double id) {
    return texto("select " + coluna + " from " + tabela + " where " + chave + " = $1", {id});
}

}  // namespace

// Cleans both before and after each test, so rows left by an interrupted run cannot disturb the
// next one. The base fixture is set up first and torn down last, because the cleaning uses its
// database.
struct NegociacaoTest : DetalheTest {
    void SetUp() override {
        DetalheTest::SetUp();
        limpaNegociacao();
    }
    void TearDown() override {
        limpaNegociacao();
        DetalheTest::TearDown();
    }
};

TEST_F(NegociacaoTest, TheOrdersSaveStoresTheNewTotalWithItsInstalmentsAndTheCloseChecksThem) {
    insereOrdem(9301, "PE", abateHoje());
    parcela(93011, 9301, 100, diasDepois(30));
    Detalhe d(9301);
    d.ordem().Edit();
    d->AbreFormaPagamento();
    // The item goes straight into the table after the screen is open, so CalculaTotais has to read
    // the items from the database to see it.
    item(93001, 9301, 1, 10, 18, 300);  // 54.000,00
    d->CalculaTotais();
    EXPECT_DOUBLE_EQ(d.ordem()["Valor Total"].asFloat(), 54000);
    // The only instalment holds 100 % of the order, so it takes the whole 10 × 18 × 300 = 54000.
    EXPECT_DOUBLE_EQ(d->Q_Forma_Pagamento["VALOR_PARCELA"].asFloat(), 54000);
    EXPECT_EQ(d->Q_Forma_Pagamento["STATUS_CX"].asString(), "Excedido");  // no cash planned that day
    // Nothing is written before the order's save.
    EXPECT_EQ(armazenado("valor_parcela", "orbek_pec.forma_pagamento_ordem_compra", "id_forma_pagamen_ordem_compra", 93011),
              "0");

    // A save that fails writes neither the order's totals nor its instalments.
    dataBase().execute("alter table orbek_pec.ordem_compra_gado add constraint teste_total check (valor_total < 50000) "
                       "not valid");
    // The constraint is added as not valid, so PostgreSQL skips the rows already there but still
    // checks new writes. The order's 54000 breaks it, and the instalments must be undone together
    // with the order.
    EXPECT_THROW(d->Grava(), db::DatabaseError);
    // Dropped at once, since the next Grava writes the same 54000. The EXPECT macros above do not
    // end the test when they fail, so this line is still reached.
    dataBase().execute("alter table orbek_pec.ordem_compra_gado drop constraint teste_total");
    EXPECT_EQ(armazenado("valor_parcela", "orbek_pec.forma_pagamento_ordem_compra", "id_forma_pagamen_ordem_compra", 93011),
              "0");
    EXPECT_EQ(armazenado("coalesce(valor_total, 0)", "orbek_pec.ordem_compra_gado", "id_ordem_compra_gado", 9301), "0");

    // The second save has no new CalculaTotais before it: the failed one must have left the
    // computed values in the datasets, ready to be written again.
    d->Grava();
    EXPECT_EQ(armazenado("valor_parcela", "orbek_pec.forma_pagamento_ordem_compra", "id_forma_pagamen_ordem_compra", 93011),
              "54000");
    EXPECT_EQ(armazenado("valor_total", "orbek_pec.ordem_compra_gado", "id_ordem_compra_gado", 9301), "54000");

    // With the authority on and no cash planned for the due day, the close is refused.
    parametros("ativa_alcada_compra = 1");
    ui::ScriptedDialogs dialogos;
    // The refusal arrives as a warning followed by SilentAbort, which stops the close without a
    // second message.
    EXPECT_THROW(validaFormaPagamento(*d.lista, 9301), SilentAbort);
    // ASSERT and not EXPECT, because the lines below read the last message and need one to exist.
    ASSERT_EQ(dialogos.messages().size(), 1u);
    EXPECT_EQ(dialogos.last().type, ui::MsgType::Warning);
    EXPECT_TRUE(dialogos.last().text.contains(QStringLiteral("54.000,00"))) << dialogos.last().text.toStdString();
}

TEST_F(NegociacaoTest, TotalsTakeTheStateRatesAndPriceListAndRefreshEveryInstalment) {
    db::Database& b = dataBase();
    // The ICMS rate is reached from the property through its postal code and city to the state, so
    // each link needs a row. limpaNegociacao does not delete these rows, hence the on conflict
    // clauses; the state's rate is set to 12 even if the row already exists.
    b.execute("insert into orbek_mat.estado (uf, nome, aliquota_icms_gado) values ('TT', 'Estado Teste', 12) "
              "on conflict (uf) do update set aliquota_icms_gado = 12");
    b.execute("insert into orbek_fin.cidade (codigo_cidade, nome, uf) values (99301, 'Cidade Teste', 'TT') "
              "on conflict do nothing");
    b.execute("insert into orbek_fin.cep (cep, codigo_cidade) values ('99300-000', 99301) on conflict do nothing");
    b.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cep, "
              "aliquota_funrural) values (9391, 9001, 'Fazenda Estado Teste', '99300-000', 1.5) on conflict do nothing");
    b.execute("insert into orbek_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor, desconto_icms) "
              "values (99301, 'TT', 1, 1000, 40) on conflict do nothing");
    insereOrdem(9302, "PE", abateHoje(), kLinha, "id_propriedade_rural = 9391");
    item(93021, 9302, 1, 10, 18, 300);  // list row: 10 × 1.000,00, ICMS 12 % of which 40 %
    item(93022, 9302, 2, 5, 17, 280);   // no list row: its own 800,00 a head, no ICMS
    b.execute("update orbek_pec.item_ordem_compra_gado set valor_pauta = 800 where id_item_ordem_compra_gado = 93022");
    // Two instalments of 50 % each, so a recalculation that touched only the current row would
    // show.
    parcela(93021, 9302, 50, diasDepois(30));
    parcela(93022, 9302, 50, diasDepois(60));

    Detalhe d(9302);
    d.ordem().Edit();
    d->AbreFormaPagamento();
    d->CalculaTotais();
    db::Query& m = d.ordem();
    // 10 × 18 × 300 = 54000 and 5 × 17 × 280 = 23800, together 77800, so each 50 % instalment is
    // 38900.
    EXPECT_DOUBLE_EQ(m["Valor Total"].asFloat(), 54000 + 23800);
    // 10 × 1000 from the price list plus 5 × 800 from the item's own price.
    EXPECT_DOUBLE_EQ(m["TOTAL_PAUTA"].asFloat(), 14000);
    // Only the item with a list row pays: 10000 × 12 % × 40 % = 480.
    EXPECT_DOUBLE_EQ(m["VALOR_ICMS"].asFloat(), 480);
    // Funrural falls on both items, with or without a list row: 14000 × 1,5 % = 210.
    EXPECT_DOUBLE_EQ(m["VALOR_FUNRURAL"].asFloat(), 210);
    EXPECT_DOUBLE_EQ(m["CABECA"].asFloat(), 15);
    // The order's own rate field stays at 0 even though the tax was worked out with the state's 12
    // %.
    EXPECT_DOUBLE_EQ(m["ALIQUOTA_ICMS"].asFloat(), 0);
    db::Query& f = d->Q_Forma_Pagamento;
    for (f.First(); !f.Eof(); f.Next()) EXPECT_DOUBLE_EQ(f["VALOR_PARCELA"].asFloat(), 38900);

    // Without items: zero totals and zero instalments.
    b.execute("delete from orbek_pec.item_ordem_compra_gado where id_ordem_compra_gado = 9302");
    // The screen still holds the earlier totals, so with no items left the calculation has to
    // overwrite them with zeros and not leave them as they are.
    d->CalculaTotais();
    for (const char* c : {"Valor Total", "TOTAL_PAUTA", "VALOR_ICMS", "VALOR_FUNRURAL", "CABECA"})
        EXPECT_DOUBLE_EQ(m[c].asFloat(), 0) << c;
    for (f.First(); !f.Eof(); f.Next()) EXPECT_DOUBLE_EQ(f["VALOR_PARCELA"].asFloat(), 0);
    d->Grava();
    // Nothing was saved in between, so a sum of 0 also shows that the 38900 computed earlier never
    // reached the table.
    EXPECT_EQ(texto("select sum(valor_parcela) from orbek_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = "
                    "9302"),
              "0");
}

TEST_F(NegociacaoTest, TheAuthorityLocksItemsAndTermsOutsidePendingAndShowsTheBatchButtons) {
    // The buttons the authority locks outside pending. The pointers belong to the given screen and
    // are valid only while it lives, so the list is built again for each one.
    const auto botoes = [](Detalhe& d) {
        return std::vector<ui::SpeedButton*>{d->SpeedButton6, d->SpeedButton11, d->SpeedButton13, d->SpeedButton15,
                                             d->SpeedButton16, d->btnAlterarPrecoNegociado};
    };
    insereOrdem(9303, "FE", abateHoje());
    lote(9303, 9303);
    parcela(93031, 9303, 100, diasDepois(30), 1000, 0);  // above the day's cash (none)

    // Switch off: buttons as the screen's own rules set them, batch buttons hidden, nothing red.
    {
        // The block closes this screen before the switch is turned on, so the next screens open
        // with the new setting.
        Detalhe d(9303);
        auto* cancela = d->btnCancelaLote;
        auto* retorna = d->btnRetornaLote;
        d.mostraEmEdicao();
        // isHidden tells whether the button itself was hidden, whatever the state of the window
        // around it; isVisible would also depend on its parents being shown.
        EXPECT_TRUE(cancela->isHidden());
        EXPECT_TRUE(retorna->isHidden());
        ui::CellStyle estilo;
        // The style handler is called directly with a fresh style. A colour that is still invalid
        // means the handler did not set one.
        d->grd_FormaPagamento->OnCellStyle(d->grd_FormaPagamento->cellAt(0, 0), estilo);
        EXPECT_FALSE(estilo.text.isValid());
    }

    parametros("ativa_alcada_compra = 1");
    // An approved order: locked as well.
    insereOrdem(9310, "AP", abateHoje());
    {
        Detalhe aprovada(9310);
        aprovada.mostraEmEdicao();
        for (ui::SpeedButton* b : botoes(aprovada)) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    Detalhe d(9303);
    auto* cancela = d->btnCancelaLote;
    auto* retorna = d->btnRetornaLote;
    d.mostraEmEdicao();
    // A closed order is locked in the same way as the approved one above, and its instalment grid
    // becomes read-only too.
    for (ui::SpeedButton* b : botoes(d)) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(d->grd_FormaPagamento->ReadOnly());
    // A batch in "A" without heads or price rows: cancel shown and enabled, return hidden.
    EXPECT_FALSE(cancela->isHidden());
    EXPECT_TRUE(cancela->isEnabled());
    EXPECT_TRUE(retorna->isHidden());
    // The instalment above the day's cash is red.
    ui::CellStyle estilo;
    // The instalment is worth 1000 against an available cash of 0, the same data that stayed
    // uncoloured with the switch off.
    d->grd_FormaPagamento->OnCellStyle(d->grd_FormaPagamento->cellAt(0, 0), estilo);
    EXPECT_EQ(estilo.text, QColor(Qt::red));

    // Back to pending (the close undone, with cash planned for the day): everything enabled again.
    dataBase().execute("insert into orbek_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, "
                       "caixa_disponivel) values (9, cast($1 as timestamp), 100000, 100000)",
                       {diasDepois(30)});
    ui::ScriptedDialogs dialogos;
    // The answer has to be queued before the click, because the confirmation is asked while Click
    // is running.
    dialogos.answer(ui::mrYes);
    d->SpeedButton25->Click();
    // If the order is not back in pending, the checks below would fail for the wrong reason, so
    // the test stops here and prints the dialogs that were shown.
    ASSERT_EQ(d.ordem()["Situação"].asString(), "PE") << dialogos.texts().join("|").toStdString();
    for (ui::SpeedButton* b : botoes(d)) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(d->grd_FormaPagamento->ReadOnly());

    // A batch with price rows keeps both buttons disabled.
    dataBase().execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade) "
                       "values (93031, 9303, 'M', 0)");
    // The price row was inserted behind the screen's back, so the rule is run again by hand. The
    // row has a quantity of 0, which shows that its mere presence disables the button.
    d->AtivaBotoesLoteAlcada();
    EXPECT_FALSE(cancela->isEnabled());
}

TEST_F(NegociacaoTest, OrderLiveWeightUsesTheNegotiatedYieldInFull) {
    insereOrdem(9304, "PE", data(2031, 3, 17), kLinha,
                "peso_origem = 12000, rendimento_negociado = 52.47, peso_liquido_balancao = 11800");
    lote(9304, 9304);
    pesagens(9304);
    insereOrdem(9305, "PE", data(2031, 3, 17), kLinha, "peso_origem = 12000, peso_liquido_balancao = 11800");
    {
        Detalhe d(9304);
        d.ordem().Edit();
        // The exit handler does the recalculation, so it is called directly instead of moving the
        // focus. The slaughter weight of 6000 kg and the 40 heads come from the weighings of the
        // order's batch.
        d->DBEditRendimentoNegociado->OnExit(d->DBEditRendimentoNegociado);
        db::Query& m = d.ordem();
        EXPECT_DOUBLE_EQ(m["RENDIMENTO_REAL"].asFloat(), 50);
        EXPECT_DOUBLE_EQ(m["QUEBRA_PESO_VIAGEM_CB"].asFloat(), 5);
        EXPECT_DOUBLE_EQ(m["QUEBRA_SOBRA_CB"].asFloat(), 7.41);  // (12000 × 0,5247 − 6000) / 40
        m["RENDIMENTO_NEGOCIADO"].setAsFloat(52);
        // Leaving the origin weight recalculates as well, with the yield set just above: (12000 ×
        // 0,52 − 6000) / 40 = 6.
        d->DBEditPesoOrigem->OnExit(d->DBEditPesoOrigem);
        EXPECT_DOUBLE_EQ(m["QUEBRA_SOBRA_CB"].asFloat(), 6);
    }
    // Without weighings the figures are 0 and the scale's weight stays.
    Detalhe d(9305);
    d->DBEditPrejuizoLucro->OnExit(d->DBEditPrejuizoLucro);
    // The test never called Edit on this order, so the handler itself has to open the edit before
    // writing the figures.
    EXPECT_EQ(d.ordem().State(), db::DataSetState::Edit);
    // With no weighings there are no heads to divide by, and the figures must come out as 0.
    EXPECT_DOUBLE_EQ(d.ordem()["QUEBRA_SOBRA_CB"].asFloat(), 0);
    EXPECT_DOUBLE_EQ(d.ordem()["RENDIMENTO_REAL"].asFloat(), 0);
    EXPECT_DOUBLE_EQ(d.ordem()["PESO_LIQUIDO_BALANCAO"].asFloat(), 11800);
}

TEST_F(NegociacaoTest, BatchLiveWeightIsWrittenWithItsPriceRowsInOneUnit) {
    insereOrdem(9306, "PE", data(2031, 3, 17));
    lote(9306, 9306);
    pesagens(9306);
    dataBase().execute("insert into orbek_pec.registro_abate (id_registro_abate, id_lote_abate) values (9306, 9306)");
    // The batch's discount of 200 kg comes from its slaughter record's occurrences and not from a
    // column of the batch.
    dataBase().execute("insert into orbek_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_registro_abate, "
                       "descricao, desconto_quilos) values (9306, 9306, 'Contusão', 200)");
    // One live-weight row ('V') and one of another type ('M'), so the test can tell that only the
    // live one is regenerated.
    dataBase().execute("insert into orbek_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade, "
                       "peso, desconto, desconto_peso, percentual_aproveitamento, peso_liquido) values "
                       "(93061, 9306, 'V', 40, 12000, 0, 0, 50, 6000), (93062, 9306, 'M', 40, 6000, 0, 0, null, 6000)");
    // From here on this name hides the fixture's function of the same name, already used above to
    // insert the batch. Nulls print as "-", so a column never written can be told from a stored 0.
    const auto lote = [] {
        return texto("select coalesce(peso_fazenda::text, '-') || ' ' || coalesce(rendimento_negociado::text, '-') "
                     "from orbek_pec.lote_abate where id_lote_abate = 9306");
    };
    const auto precos = [] {
        return texto("select string_agg(coalesce(percentual_aproveitamento::text, '-') || '/' || peso_liquido, ' ' "
                     "order by id_lote_abate_preco) from orbek_pec.lote_abate_preco where id_lote_abate = 9306");
    };

    Detalhe d(9306);
    ui::ScriptedDialogs dialogos;
    d->bNegociacaoPesoVivoLoteClick(nullptr);
    db::Query& q = d->Q_LoteAbateNegociacao;
    // The click itself opens the edit and unlocks the grid. Without an edit state the assignments
    // below would make no sense, so the test stops here if it is missing.
    ASSERT_EQ(q.State(), db::DataSetState::Edit);
    EXPECT_FALSE(d->cxGrid6->ReadOnly());
    EXPECT_DOUBLE_EQ(q["DESCONTO_QUILOS"].asFloat(), 200);
    EXPECT_DOUBLE_EQ(q["PESO_ABATE"].asFloat(), 6000);

    // Only the yield changed: the edit is dropped.
    q["RENDIMENTO_NEGOCIADO"].setAsFloat(55);
    // The post is given up without writing: the row leaves the edit state and the yield goes back
    // to null.
    EXPECT_THROW(q.Post(), SilentAbort);
    EXPECT_EQ(q.State(), db::DataSetState::Browse);
    EXPECT_TRUE(q["RENDIMENTO_NEGOCIADO"].isNull());
    EXPECT_EQ(lote(), "- -");

    // Farm weight and yield: the row and the live price rows.
    q.Edit();
    q["PESO_FAZENDA"].setAsFloat(12000);
    q["RENDIMENTO_NEGOCIADO"].setAsFloat(52);
    q.Post();
    // Net weight 12000 − 200 = 11800, and the real yield 6000 / 11800 = 50,85 %.
    EXPECT_DOUBLE_EQ(q["PESO_FAZENDA_LIQUIDO"].asFloat(), 11800);
    EXPECT_DOUBLE_EQ(q["RENDIMENTO"].asFloat(), 50.85);
    EXPECT_EQ(lote(), "12000 52");
    // The live row takes the negotiated 52 % of the gross 12000 kg, which is 6240; on the net
    // weight it would be 6136. The other row is untouched.
    EXPECT_EQ(precos(), "52/6240 -/6000");
    // Post opens and closes its own transaction; one left open would hold back the work that
    // follows.
    EXPECT_FALSE(dataBase().InTransaction());

    // A regeneration that fails leaves the row and the price rows as they were.
    dataBase().execute("alter table orbek_pec.lote_abate_preco add constraint teste_rendimento "
                       "check (percentual_aproveitamento <= 60) not valid");
    q.Edit();
    q["PESO_FAZENDA"].setAsFloat(13000);
    q["RENDIMENTO_NEGOCIADO"].setAsFloat(70);
    // The yield of 70 breaks the check on the price rows and not on the batch. The batch must
    // still go back to 12000 and 52, which shows that both are written in one transaction.
    EXPECT_THROW(q.Post(), db::DatabaseError);
    dataBase().execute("alter table orbek_pec.lote_abate_preco drop constraint teste_rendimento");
    EXPECT_EQ(lote(), "12000 52");
    EXPECT_EQ(precos(), "52/6240 -/6000");
    EXPECT_FALSE(dataBase().InTransaction());

    // No farm weight: net 0 and yield 0.
    q.Edit();
    // A farm weight of 0 is accepted and stored as 0. The net stays at 0 instead of falling to
    // −200, and the yield avoids a division by zero.
    q["PESO_FAZENDA"].setAsFloat(0);
    q["RENDIMENTO_NEGOCIADO"].setAsFloat(52);
    q.Post();
    EXPECT_DOUBLE_EQ(q["PESO_FAZENDA_LIQUIDO"].asFloat(), 0);
    EXPECT_DOUBLE_EQ(q["RENDIMENTO"].asFloat(), 0);
    EXPECT_EQ(lote(), "0 52");

    // A batch released for billing keeps its negotiation; the row stays in edit.
    dataBase().execute("update orbek_pec.lote_abate set data_liberacao_fat = timestamp '2031-03-18' "
                       "where id_lote_abate = 9306");
    q.Edit();
    q["PESO_FAZENDA"].setAsFloat(14000);
    // The edit can be opened on a released batch; it is the post that refuses.
    EXPECT_THROW(q.Post(), SilentAbort);
    EXPECT_EQ(dialogos.last().text,
              QString::fromUtf8("Atenção! Operção não permitida, os dados da negociação não podem ser alterados com o "
                                "Lote Liberado para Faturamento!"));
    // Unlike the edit with only a yield, this one is not dropped, so what was typed stays until
    // Cancel is called.
    EXPECT_EQ(q.State(), db::DataSetState::Edit);
    q.Cancel();
    EXPECT_EQ(lote(), "0 52");
}

TEST_F(NegociacaoTest, PaymentDaysMustBeAtLeastOneAndAreSavedWithTheOrder) {
    insereOrdem(9307, "PE", abateHoje());
    Detalhe d(9307);
    d.ordem().Edit();
    ui::ScriptedDialogs dialogos;
    d.ordem()["DIAS_PRAZO_NEGOCIADO"].setAsFloat(0);
    d->DBEditDiasPrazoExit(nullptr);
    EXPECT_EQ(dialogos.last().text, QString::fromUtf8("Atenção! Prazo de pagamento precisa ser maior ou igual a 1 dia "));
    // The refused 0 is cleared from the field, so it cannot go out with a later save.
    EXPECT_TRUE(d.ordem()["DIAS_PRAZO_NEGOCIADO"].isNull());
    // The coalesce to −1 tells a null apart from a stored 0.
    EXPECT_EQ(armazenado("coalesce(dias_prazo_negociado, -1)", "orbek_pec.ordem_compra_gado", "id_ordem_compra_gado", 9307),
              "-1");

    d.ordem()["DIAS_PRAZO_NEGOCIADO"].setAsFloat(30);
    d->DBEditDiasPrazoExit(nullptr);
    // Still one message, the one from the refused 0: a valid number of days passes without a
    // dialog.
    EXPECT_EQ(dialogos.messages().size(), 1u);
    // Grava is never called here, yet the table already holds the 30: leaving the field writes it,
    // and the order stays in edit.
    EXPECT_EQ(armazenado("dias_prazo_negociado", "orbek_pec.ordem_compra_gado", "id_ordem_compra_gado", 9307), "30");
    EXPECT_EQ(d.ordem().State(), db::DataSetState::Edit);
}

TEST_F(NegociacaoTest, TheCashWindowOpensOnTheSlaughterDateWhenTheInstalmentHasNoDueDate) {
    insereOrdem(9308, "PE", data(2031, 3, 17));
    parcela(93081, 9308, 100, std::nullopt);
    Detalhe d(9308);
    d.ordem().Edit();
    d->AbreFormaPagamento();
    // These starting values match none of the expected ones, so the test fails if the window never
    // appears.
    QDate base;
    double empresa = 0;
    int dias = 0;
    // Registered before the click, because the window is modal and Click does not return until it
    // closes. The callback runs inside that click, so capturing the locals by reference is fine.
    whenShown(QStringLiteral("F_DisponibilidadeCaixaDetalhe"), [&](QWidget* w) {
        auto* janela = static_cast<TF_DisponibilidadeCaixaDetalhe*>(w);
        base = janela->cxDatalInicioVigencia->Date();
        empresa = janela->vCodigoEmpresa;
        dias = janela->Q_AlcadaCompraDiaria.RecordCount();
        // Without a result the modal window would stay open and the click would never return.
        janela->setModalResult(ui::mrCancel);
    });
    d->btnDisponibilidadeCaixa->Click();
    EXPECT_EQ(base, QDate(2031, 3, 17));
    EXPECT_EQ(empresa, 9);
    // The window lists seven days even though this test planned no cash for any of them.
    EXPECT_EQ(dias, 7);
}

TEST_F(NegociacaoTest, DeletingASaleContractNeverCommitsAnOuterTransaction) {
    insereOrdem(9309, "PE", data(2031, 3, 17));
    db::Database& b = dataBase();
    // The first contract has known codes for situation and type, the second has codes without a
    // description, to cover both sides of the lookup.
    b.execute("insert into orbek_pcp.contrato (id_contrato, descricao, situacao, tipo, codigo_indice, valor) values "
              "(9301, 'Contrato Exportação', 2, 'E', 1, 150000), (9302, 'Contrato Interno', 9, 'X', null, 1000)");
    b.execute("insert into orbek_pec.ordem_compra_gado_contrato (id_ordem_compra_gado_contrato, id_ordem_compra_gado, "
              "id_contrato) values (93091, 9309, 9301), (93092, 9309, 9302)");
    const auto contratos = [] {
        return texto("select count(*) from orbek_pec.ordem_compra_gado_contrato where id_ordem_compra_gado = 9309");
    };
    Detalhe d(9309);
    d->AbreContratoVenda();
    db::Query& q = d->Q_ContratoVenda;
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q["DESCRICAO_SITUACAO"].asString(), "Em Produção");
    EXPECT_EQ(q["DESCRICAO_TIPO"].asString(), "Exportação");
    EXPECT_EQ(q["MASCARA"].asString(), ",0.00");
    q.Next();
    // An unknown situation or type gives an empty text, not an error.
    EXPECT_EQ(q["DESCRICAO_SITUACAO"].asString(), "");
    EXPECT_EQ(q["DESCRICAO_TIPO"].asString(), "");
    q.First();

    ui::ScriptedDialogs dialogos;
    dialogos.answer(ui::mrNo);
    d->ExcluiContratoVenda();
    EXPECT_EQ(dialogos.last().text, QStringLiteral("Deseja excluir registro?"));
    // The answer No leaves both links in the table.
    EXPECT_EQ(contratos(), "2");

    // Inside a transaction already open: deleted there, committed only by its owner.
    b.StartTransaction();
    dialogos.answer(ui::mrYes);
    d->ExcluiContratoVenda();
    EXPECT_TRUE(b.InTransaction());
    // The count runs inside the open transaction and so sees the deletion that is not yet
    // committed.
    EXPECT_EQ(contratos(), "1");
    b.Rollback();
    // The rollback brings the link back. Had ExcluiContratoVenda committed, the row would be gone
    // for good and the count would stay at 1.
    EXPECT_EQ(contratos(), "2");

    // On its own: its own transaction, committed.
    d->AbreContratoVenda();
    dialogos.answer(ui::mrYes);
    d->ExcluiContratoVenda();
    EXPECT_FALSE(b.InTransaction());
    EXPECT_EQ(contratos(), "1");
    // The dataset follows the table and no longer shows the deleted link.
    EXPECT_EQ(q.RecordCount(), 1);
}
