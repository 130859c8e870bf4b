// The payment-terms tab of the order detail screen: instalments typed into its query, the
// percentage checks, the due date from the payment form (business day with the cash authority
// on), the value and the day's cash status, and the empty row dropped.
#include "tests/purchasing/detalhe/detalhe_fixture.h"

#include "platform/db/errors.h"

using namespace orbek;
using namespace orbek::test;

namespace {

constexpr double kOrdemAba = 9401;

struct AbaPagamentoTest : DetalheTest {
    void SetUp() override {
        DetalheTest::SetUp();
        db::Database& d = dataBase();
        d.execute("delete from orbek_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado >= 9000");
        d.execute("delete from orbek_pec.alcada_compra_diaria where codigo_empresa = 9");
        d.execute("delete from orbek_fin.feriado where codigo_empresa = 9");
        d.execute("update orbek_pec.parametros set ativa_alcada_compra = 0 where codigo_empresa = 9");
        // 54.000,00 slaughtered on Saturday 15/03/2031.
        insereOrdem(kOrdemAba, "PE", data(2031, 3, 15));
        item(94011, kOrdemAba, 1, 10, 18, 300);
    }
};

// Types one instalment: payment form 3 ("30 Dias"), species TED and the percentage, then posts.
void digita(db::Query& q, double percentual) {
    q.Append();
    q["Código"].setAsFloat(3);
    q["ESPECIE_TITULO"].setAsString("TED");
    q["Percentual"].setAsFloat(percentual);
    q.Post();
}

std::string parcelas() {
    return texto("select count(*) || ' ' || coalesce(sum(porcentagem), 0) from orbek_pec.forma_pagamento_ordem_compra "
                 "where id_ordem_compra_gado = 9401");
}

TEST_F(AbaPagamentoTest, HalvesPassAFurtherPercentIsRefused) {
    Detalhe d(kOrdemAba);
    d.ordem().Edit();
    d->AbreFormaPagamento();
    db::Query& q = d->Q_Forma_Pagamento;
    ui::ScriptedDialogs script;
    digita(q, 50);
    digita(q, 50);
    EXPECT_EQ(parcelas(), "2 100");
    EXPECT_TRUE(script.messages().empty());
    EXPECT_THROW(digita(q, 1), SilentAbort);
    EXPECT_EQ(script.last().text, QString::fromUtf8("Soma do Percentual não deve ultrapassar 100%"));
    EXPECT_EQ(q.State(), db::DataSetState::Insert);  // the row stays with what was typed
    q.Cancel();
    EXPECT_EQ(parcelas(), "2 100");

    // Editing one half up to 51 % is refused too (its own stored 50 % is not counted twice).
    q.First();
    q.Edit();
    q["Percentual"].setAsFloat(51);
    EXPECT_THROW(q.Post(), SilentAbort);
    q["Percentual"].setAsFloat(40);
    q.Post();
    EXPECT_EQ(parcelas(), "2 90");

    // A row with neither code nor percentage disappears after posting.
    q.Append();
    q.Post();
    EXPECT_EQ(parcelas(), "2 90");
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(AbaPagamentoTest, DueDateValueAndCashStatus) {
    const db::DateTime vencimento = data(2031, 4, 14);  // 15/03 + 30 days, a Monday
    dataBase().execute("insert into orbek_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, caixa_disponivel) "
                       "values (9, $1, 100000, 27000)",
                       {vencimento.toIso()});
    Detalhe d(kOrdemAba);
    d.ordem().Edit();
    d->AbreFormaPagamento();
    db::Query& q = d->Q_Forma_Pagamento;
    ui::ScriptedDialogs script;
    digita(q, 50);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q["Data"].asDateTime(), vencimento);
    EXPECT_DOUBLE_EQ(q["VALOR_PARCELA"].asFloat(), 27000);
    EXPECT_DOUBLE_EQ(q["CAIXA_DISPONIVEL"].asFloat(), 27000);
    EXPECT_EQ(q["STATUS_CX"].asString(), "OK");  // equal to the cash

    // One cent less of cash: the recomputed instalment is stored "Excedido".
    dataBase().execute("update orbek_pec.alcada_compra_diaria set caixa_disponivel = 26999.99 where codigo_empresa = 9");
    q.Edit();
    d->AtualizaParcela();
    EXPECT_EQ(q["STATUS_CX"].asString(), "Excedido");
    q.Post();
    EXPECT_EQ(q["STATUS_CX"].asString(), "Excedido");
    EXPECT_EQ(texto("select caixa_disponivel from orbek_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 9401"),
              "26999.99");

    // Every instalment rewritten with the order's value (the cash read again).
    d->AtualizaParcelas(true);
    EXPECT_EQ(texto("select valor_parcela || ' ' || caixa_disponivel from orbek_pec.forma_pagamento_ordem_compra "
                    "where id_ordem_compra_gado = 9401"),
              "27000 26999.99");
}

TEST_F(AbaPagamentoTest, CashAuthorityTakesTheBusinessDay) {
    dataBase().execute("update orbek_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 9");
    dataBase().execute("insert into orbek_fin.feriado (codigo_empresa, data) values (9, '2031-04-14')");
    Detalhe d(kOrdemAba);
    d->Q_Parametros.Close();
    d->Q_Parametros.ParamByName("EMPRESA").setValue(kEmpresa);
    d->Q_Parametros.Open();
    d.ordem().Edit();
    d->AbreFormaPagamento();
    db::Query& q = d->Q_Forma_Pagamento;
    ui::ScriptedDialogs script;
    digita(q, 100);
    EXPECT_EQ(q["Data"].asDateTime(), data(2031, 4, 15));
    EXPECT_EQ(q["DESCRICAO_FORMA_PAGAMENTO"].asString(), "A Prazo");
    EXPECT_TRUE(d->grd_FormaPagamento->columnByField(QStringLiteral("Data"))->readOnly);
    // No cash planned for that day: the instalment exceeds it.
    EXPECT_EQ(q["STATUS_CX"].asString(), "Excedido");
}

TEST_F(AbaPagamentoTest, UnknownSpeciesIsRefused) {
    Detalhe d(kOrdemAba);
    d.ordem().Edit();
    d->AbreFormaPagamento();
    db::Query& q = d->Q_Forma_Pagamento;
    ui::ScriptedDialogs script;
    q.Append();
    q["Código"].setAsFloat(3);
    EXPECT_THROW(q["ESPECIE_TITULO"].setAsString("XYZ"), SilentAbort);
    EXPECT_EQ(script.last().text, QString::fromUtf8("Atenção, Espécie é um campo necessário"));
    EXPECT_EQ(q["SEQUENCIAL_ESPECIE_TITULO"].asFloat(), 0);
    q.Cancel();
}

} // namespace

namespace {

TEST_F(AbaPagamentoTest, MinimumDaysOfTheAccountingCodeAndAUserDateKept) {
    dataBase().execute("update orbek.config_orbek set empenho_a_prazo = '2.1.05'");
    dataBase().execute("insert into orbek_fin.parametros (codigo_empresa, dias_minimo_vencimento) values (9, 45) "
                       "on conflict (codigo_empresa) do update set dias_minimo_vencimento = 45");
    Detalhe d(kOrdemAba);
    d.ordem().Edit();
    d->AbreFormaPagamento();
    db::Query& q = d->Q_Forma_Pagamento;
    ui::ScriptedDialogs script;
    EXPECT_THROW(digita(q, 100), SilentAbort);
    EXPECT_EQ(script.last().type, ui::MsgType::Error);
    EXPECT_EQ(script.last().text,
              QString::fromUtf8("A forma de pagamento nao será gravada!\rA data informada deverá ser maior que 45 dias! "
                                "Por favor, verifique a configuração nos Parametros Financeiros, Guia Vencimentos! "));
    // The code's own minimum rules over the company's.
    dataBase().execute("insert into orbek_fin.parametros_empenho (codigo_empresa, codigo_empenho, dias_minimo_vencimento) "
                       "values (9, '2.1.05', 30)");
    q.Post();
    EXPECT_EQ(parcelas(), "1 100");

    // Another form with the same days keeps a due date the user set.
    q.Edit();
    q["Data"].setAsDateTime(data(2031, 4, 20));
    dataBase().execute("insert into orbek_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) "
                       "values (9030, 'Trinta Dias Boleto', 30, 'PR') on conflict do nothing");
    q["Código"].setAsFloat(9030);
    EXPECT_EQ(q["Data"].asDateTime(), data(2031, 4, 20));
    q["Código"].setAsFloat(4);  // 45 days: the date follows the form
    EXPECT_EQ(q["Data"].asDateTime(), data(2031, 4, 29));
    q.Cancel();
    dataBase().execute("delete from orbek_fin.parametros_empenho where codigo_empresa = 9");
    dataBase().execute("delete from orbek_fin.parametros where codigo_empresa = 9");
    dataBase().execute("update orbek.config_orbek set empenho_a_prazo = null");
}

} // namespace

namespace {

TEST_F(AbaPagamentoTest, BilledBatchCancelsTheRowsChanges) {
    Detalhe d(kOrdemAba);
    d.ordem().Edit();
    d->AbreFormaPagamento();
    db::Query& q = d->Q_Forma_Pagamento;
    ui::ScriptedDialogs script;
    digita(q, 50);
    lote(94501, kOrdemAba, true);
    d->id_lote_abate = 94501;
    q.First();
    q.Edit();
    q["Percentual"].setAsFloat(60);
    EXPECT_THROW(q.Post(), SilentAbort);
    EXPECT_EQ(script.last().text, QString::fromUtf8("Operação não Permitida!\r\nOrdem de Compra Faturada!"));
    EXPECT_EQ(q.State(), db::DataSetState::Browse);
    EXPECT_DOUBLE_EQ(q["Percentual"].asFloat(), 50);
    EXPECT_EQ(parcelas(), "1 50");
}

} // namespace
