// Payment terms and closing of a purchase order: the term rules, the business days, the cash of
// a day shared by an order's instalments, and the list's close button with its refusals (nothing
// left changed), justification, automatic approval and the PDFs written without a dialog.
#include "tests/purchasing/purchasing_fixture.h"

#include "frame/u_orbek_arquivos.h"
#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/ordem_compra_pagamento_regras.h"
#include "purchasing/ordem_compra_registro.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_fechamento.h"
#include "purchasing/u_ordem_compra_relatorio.h"

#include <QDir>
#include <QFile>
#include <QPointer>

using namespace orbek;
using namespace orbek::test;

namespace {

// ---- Rules without the database ----

TEST(PagamentoRegras, PercentagesOfAnInstalment) {
    // The two texts are compared whole, so a change of wording, accent or capital in the rule
    // fails the table below.
    const std::string soma = "Soma do Percentual não deve ultrapassar 100%";
    const std::string necessario = "Atenção, Percentual é um campo necessário";
    struct Caso {
        std::optional<double> percentual;
        double outros;
        std::optional<std::string> esperado;
    };
    // Every case is a new instalment: the entered percentage is added to the stored total of the
    // others, and the sum may reach 100 but not pass it. 50 + 50 is accepted and 51 + 50 = 101 is
    // refused. An entry that is missing, zero or negative gets the required-field text instead.
    // 33.33 has no exact double, so the last accepted row also covers rounding noise around 100.
    const Caso casos[] = {
        {50, 0, std::nullopt},    // first half
        {50, 50, std::nullopt},   // second half: exactly 100 passes
        {1, 100, soma},           // a further 1 %
        {100, 0, std::nullopt},   // one instalment of 100 %
        {100.01, 0, soma},        // above 100 alone
        {0, 0, necessario},       {-5, 0, necessario}, {std::nullopt, 0, necessario},
        {33.34, 33.33 + 33.33, std::nullopt},  // decimals adding up to exactly 100
        {51, 50, soma},           // the other instalment's 50 plus an edited 51
    };
    for (const Caso& c : casos)
        EXPECT_EQ(VerificaPercentual(c.percentual, c.outros, 0, true), c.esperado)
            << c.percentual.value_or(-1) << " + " << c.outros;
    // An edited row: its own stored percentage leaves the stored total.
    EXPECT_EQ(VerificaPercentual(50, 100, 50, false), std::nullopt);
    // For a row that is not new, the check works on stored total minus own stored value plus new
    // value: 100 - 50 + 50 = 100 passes above, while 100 - 50 + 51 = 101 is refused here.
    EXPECT_EQ(VerificaPercentual(51, 100, 50, false), soma);
}

// Cash equal to the amount is still within the limit, and one cent more, 10.000,01 against
// 10.000,00, is over it. A day with no cash therefore accepts an amount of zero and nothing above.
TEST(PagamentoRegras, CashStatusComparesCents) {
    EXPECT_EQ(StatusCaixa(10000, 10000), "OK");
    EXPECT_EQ(StatusCaixa(10000.01, 10000), "Excedido");
    EXPECT_EQ(StatusCaixa(0, 0), "OK");
    EXPECT_EQ(StatusCaixa(1, 0), "Excedido");
    // 0,1 + 0,2 of a day against 0,30 of cash is not a cent above it.
    EXPECT_FALSE(ExcedeCaixa(0.1 + 0.2, 0.3));
    // The value of an instalment is its percentage of the order total: 54.000,00 × 50 / 100 =
    // 27.000,00.
    EXPECT_DOUBLE_EQ(ValorParcela(54000, 50), 27000);
}

TEST(PagamentoRegras, ClosingNeedsOneHundredPercent) {
    EXPECT_EQ(VerificaPercentualFechamento(99),
              "Somente é permitido fazer o fechamento da ordem de compra caso o percentual de pagamento seja "
              "igual a 100%! \nPercentual informado na Ordem de Compra: 99%!");
    // A whole percentage is printed without decimals (99%), a fractional one with a decimal comma
    // (99,5%).
    EXPECT_TRUE(VerificaPercentualFechamento(99.5).value().ends_with("\nPercentual informado na Ordem de Compra: 99,5%!"));
    EXPECT_EQ(VerificaPercentualFechamento(0).has_value(), true);
    EXPECT_EQ(VerificaPercentualFechamento(100), std::nullopt);
    EXPECT_EQ(VerificaPercentualFechamento(101), std::nullopt);  // refused by the package's own check
}

TEST(PagamentoRegras, TwoInstalmentsOfADayFitAloneButNotTogether) {
    const db::DateTime dia = data(2031, 3, 17);
    // Each 6.000,00 fits 10.000,00; the day's 12.000,00 does not.
    EXPECT_EQ(StatusCaixa(6000, 10000), "OK");
    // The first day spends exactly its cash, 5.000,00 of 5.000,00, so the search must pass over it
    // and return the second day, where 12.000,00 meets 10.000,00.
    const std::vector<DiaCaixa> dias = {{data(2031, 3, 16), 5000, 5000}, {dia, 12000, 10000}};
    const auto excedido = PrimeiroDiaExcedido(dias);
    ASSERT_TRUE(excedido);
    EXPECT_EQ(excedido->Data, dia);
    EXPECT_EQ(MensagemCaixaExcedido(*excedido, 9),
              "Não foi possível fechar a Ordem de Compra, porque o \"Valor da Parcela\" com vencimento 17/03/2031 "
              "excedeu o \"Caixa Disponível\" para esta data na empresa 9!\nValor Parcela: 12.000,00, Caixa "
              "Disponível: 10.000,00");
    EXPECT_FALSE(PrimeiroDiaExcedido({{dia, 10000, 10000}}));
}

TEST(PagamentoRegras, MinimumDaysAndNegotiatedTerm) {
    const std::string inicio = "A forma de pagamento nao será gravada!\r";
    // The arguments are the general minimum days, the optional minimum of the payment code, the
    // account named in the message and the days of the term. With no minimum of its own, 15 days
    // fall short of the general 30.
    EXPECT_EQ(VerificaDiasMinimos(30, std::nullopt, "2.1.1", 15),
              inicio + "A data informada deverá ser maior que 30 dias! Por favor, verifique a configuração nos "
                       "Parametros Financeiros, Guia Vencimentos! ");
    // A minimum held by the code replaces the general one: 15 days satisfy 10, although they would
    // fail the general 30.
    EXPECT_EQ(VerificaDiasMinimos(30, 10, "2.1.1", 15), std::nullopt);  // the code's own days rule
    EXPECT_EQ(VerificaDiasMinimos(std::nullopt, 20, "2.1.1", 15),
              inicio + "Para a conta contabil 2.1.1 a data informada deverá ser maior que 20 dias! Por favor, "
                       "verifique a configuração nos Parametros Financeiros, Guia Vencimentos!");
    EXPECT_EQ(VerificaDiasMinimos(30, std::nullopt, "x", 30), std::nullopt);  // equal days pass
    // The term is compared only when the first argument is 2 and the second is 1; 15 days are then
    // less than the 30 negotiated. The calls after it show equal days passing, and the same 15
    // days passing once either of those two arguments differs.
    EXPECT_EQ(VerificaPrazoNegociado(2, 1, 30, 15),
              "Atenção! Forma de Pagamento não permitida. Esta forma de pagamento possui 15 dias de prazo e o "
              "Prazo Mínimo negociado é de 30 dias");
    EXPECT_EQ(VerificaPrazoNegociado(2, 1, 30, 30), std::nullopt);
    EXPECT_EQ(VerificaPrazoNegociado(1, 1, 30, 15), std::nullopt);
    EXPECT_EQ(VerificaPrazoNegociado(2, 0, 30, 15), std::nullopt);
}

// ---- Database ----

constexpr double kOrdem = 9301;

// Each test starts from one known configuration and adds the rows and switches it needs. Test
// orders use ids from 9000 upwards and company 9, because the cleanup selects rows by those
// values; a row outside them would survive into later tests.
struct PagamentoTest : PurchasingTest {
    void SetUp() override {
        PurchasingTest::SetUp();
        db::Database& d = dataBase();
        d.execute("delete from orbek_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado >= 9000");
        d.execute("delete from orbek_pec.alcada_compra_diaria where codigo_empresa = 9");
        d.execute("delete from orbek_pec.historico_aprovacao_compra where id_ordem_compra_gado >= 9000");
        d.execute("delete from orbek_ger.workflow_anexo where chave >= 9000");
        d.execute("delete from orbek_pec.transporte_animal where id_ordem_compra_gado >= 9000");
        d.execute("delete from orbek_fin.feriado where codigo_empresa = 9");
        // Order approval is on and the daily cash limit is off by default, so tests that are not
        // about cash can close an order without planned cash rows.
        d.execute("update orbek_pec.parametros set aprovacao_ordem_compra = 1, ativa_alcada_compra = 0 "
                  "where codigo_empresa = 9");
        // These switches are reset every time because tests update them in place, and a value left
        // by one test would change the path the close button takes in the next.
        d.execute("update orbek_pec.parametro_ordem_compra_gado set validar_cota_oc = 0, aprovacao_preco_acima_wf = 0, "
                  "aceite_negociacao_futura = 0, obrigat_numero_monitoramento = 0 where codigo_empresa = 9");
        // The justification prompt is a process-wide hook. It is cleared before and after each
        // test, so that a lambda set by one test cannot answer for another.
        setPerguntaJustificativa({});
    }
    void TearDown() override {
        setPerguntaJustificativa({});
        PurchasingTest::TearDown();
    }

    // An order of 54.000,00 (10 heads × 18 @ × 300,00) slaughtered on 15/03/2031.
    static void ordem(const std::string& situacao = "PE", const std::string& situacaoItem = "O") {
        // The status of the item is written by a separate update after the insert, so the order
        // and its item must exist first. Tests pass "AM" to get the item that asks for a
        // justification.
        insereOrdem(kOrdem, situacao, data(2031, 3, 15));
        item(93011, kOrdem, 1, 10, 18, 300);
        dataBase().execute("update orbek_pec.item_ordem_compra_gado set situacao = $1 where id_item_ordem_compra_gado = 93011",
                           {situacaoItem});
    }
    static void parcela(double id, double percentual, db::DateTime vencimento, double valor, double caixa = 0) {
        // The value is stored as given and is not derived from the percentage, so a test can pair
        // 50 % with 6.000,00 on an order of 54.000,00 to exercise the cash rule by itself.
        dataBase().execute("insert into orbek_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
                           "id_ordem_compra_gado, codigo_forma_pagamento, porcentagem, sequencial_especie_titulo, "
                           "forma_pagamento, data, valor_parcela, caixa_disponivel) values ($1, $2, 3, $3, 3, 'PR', $4, $5, $6)",
                           {id, kOrdem, percentual, vencimento.toIso(), valor, caixa});
    }
    static void caixaDoDia(db::DateTime dia, double previsto, double disponivelGravado) {
        // Planned cash and stored available cash are separate arguments, so a test can make them
        // disagree and show which of them the calculation uses.
        dataBase().execute("insert into orbek_pec.alcada_compra_diaria (codigo_empresa, data, caixa_previsto, "
                           "valor_comprado, valor_faturado, realizado, caixa_disponivel) values (9, $1, $2, 0, 0, 0, $3)",
                           {dia.toIso(), previsto, disponivelGravado});
    }
};

// The list shown on the test line with the base date of the test orders, the order current.
struct Lista {
    // Construction follows a user's steps: show the form, set the period, choose the production
    // line, then stand on the order. The order has to be inserted before this object is built, or
    // the search at the end finds nothing.
    Lista() {
        TF_OrdemCompra* t = ui::create<TF_OrdemCompra>(nullptr);
        F_OrdemCompra = t;
        l = t;
        t->Show();
        t->cxDatePeriodo->setDate(QDate(2031, 3, 15));
        for (int r = 0; r < t->Q_Empresa.RecordCount(); ++r)
            if (t->Q_Empresa.valueAt(r, t->Q_Empresa.FieldByName("ID_LINHA_PRODUCAO").index()).toDouble() == kLinha) {
                t->DBLookupComboBox1->setCurrentIndex(r);
                // The handler is called directly after the index is set, as the scripted selection
                // involves no real drop-down that closes.
                t->DBLookupComboBox1CloseUp(t->DBLookupComboBox1);
            }
        // The buttons act on the current row, so the tests depend on this position. A non-fatal
        // check is used because GoogleTest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(t->MainTable.Locate("Número Ordem Compra", db::Value(kOrdem)));
    }
    ~Lista() {
        // The QPointer turns null when the form is destroyed elsewhere, which keeps this from
        // freeing it twice.
        if (l) l->Free();
    }
    TF_OrdemCompra* operator->() const { return l; }
    QPointer<TF_OrdemCompra> l;
};

// Reads the status from the table and not from the list, so that tests can compare the stored row
// with what the screen holds.
std::string situacao() { return texto("select situacao from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9301"); }

TEST_F(PagamentoTest, BusinessDaysSkipWeekendsNationalAndCompanyHolidays) {
    dataBase().execute("insert into orbek_fin.feriado (codigo_empresa, data, descricao) values (9, '2031-03-17', 'Local')");
    // Saturday 15/03/2031 → Monday 17 is the company's holiday → Tuesday 18.
    EXPECT_EQ(texto("select to_char(pkg_financeiro.dia_util(9, '2031-03-15 10:00'), 'DD/MM/YYYY HH24:MI')"), "18/03/2031 00:00");
    // Company 1 does not have the local holiday, so the same Saturday moves to Monday 17. The next
    // check moves Christmas, a Thursday in 2031, to Friday 26.
    EXPECT_EQ(texto("select to_char(pkg_financeiro.dia_util(1, '2031-03-15'), 'DD/MM/YYYY')"), "17/03/2031");
    EXPECT_EQ(texto("select to_char(pkg_financeiro.dia_util(9, '2031-12-25'), 'DD/MM/YYYY')"), "26/12/2031");
    // Both ends are counted: Friday 14, then Tuesday 18 to Friday 21 make 5, with the weekend and
    // the holiday on Monday 17 left out. The one-day ranges below give 0 for that holiday and 1
    // for a working day.
    EXPECT_EQ(texto("select orbek.dias_uteis(9, '2031-03-14', '2031-03-21')"), "5");
    EXPECT_EQ(texto("select orbek.dias_uteis(9, '2031-03-17', '2031-03-17')"), "0");
    EXPECT_EQ(texto("select orbek.dias_uteis(9, '2031-03-18', '2031-03-18')"), "1");
}

TEST_F(PagamentoTest, CashOfADayCountsTheOrdersInstalmentsTogetherAndWritesNothing) {
    ordem();
    dataBase().execute("update orbek_pec.parametros set ativa_alcada_compra = 1 where codigo_empresa = 9");
    const db::DateTime dia = data(2031, 3, 17);
    parcela(93101, 50, dia, 6000, 10000);
    parcela(93102, 50, dia, 6000, 10000);
    // The stored figures are stale; the day's planned cash is 10.000,00 with nothing else due.
    caixaDoDia(dia, 10000, 999999);
    Lista l;
    // The check must give the same result for an open and a closed order. Without adding its own
    // instalments back, a closed order would be charged twice for the same 12.000,00.
    for (const char* sit : {"PE", "FE"}) {
        // A closed order's own instalments count in the day's committed value: they are added back.
        dataBase().execute("update orbek_pec.ordem_compra_gado set situacao = $1 where id_ordem_compra_gado = 9301", {sit});
        double empresa = 0;
        const auto dias = CaixaDisponivelPorDia(kOrdem, empresa);
        // Two instalments with the same due date yield a single entry of 6.000,00 + 6.000,00, and
        // its cash comes from the planned 10.000,00, not from the stored 999.999.
        ASSERT_EQ(dias.size(), 1u) << sit;
        EXPECT_DOUBLE_EQ(dias[0].ValorParcelas, 12000) << sit;
        EXPECT_DOUBLE_EQ(dias[0].CaixaDisponivel, 10000) << sit;
        EXPECT_EQ(empresa, 9);
        ui::ScriptedDialogs script;
        // The refusal is one message followed by SilentAbort, which unwinds the caller without a
        // second message.
        EXPECT_THROW(validaFormaPagamento(*l.l, kOrdem), SilentAbort) << sit;
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().text.toStdString(),
                  "Não foi possível fechar a Ordem de Compra, porque o \"Valor da Parcela\" com vencimento 17/03/2031 "
                  "excedeu o \"Caixa Disponível\" para esta data na empresa 9!\nValor Parcela: 12.000,00, Caixa "
                  "Disponível: 10.000,00");
    }
    // The stale figure is still there after both passes, which shows that the calculation reads
    // the day without storing its result, and the next check that no transaction stays open.
    EXPECT_EQ(texto("select caixa_disponivel from orbek_pec.alcada_compra_diaria where codigo_empresa = 9"), "999999");
    EXPECT_FALSE(dataBase().InTransaction());

    // One instalment of exactly the day's cash passes; a day without a planned row has none.
    dataBase().execute("update orbek_pec.forma_pagamento_ordem_compra set valor_parcela = 5000 where id_ordem_compra_gado = 9301");
    // Both instalments are now 5.000,00, so day 17 adds up to exactly 10.000,00 and passes. Once
    // the second is moved to day 18, it needs 5.000,00 on a day whose cash counts as zero, and the
    // message names that day.
    ui::ScriptedDialogs script;
    EXPECT_NO_THROW(validaFormaPagamento(*l.l, kOrdem));
    dataBase().execute("update orbek_pec.forma_pagamento_ordem_compra set data = '2031-03-18' where id_forma_pagamen_ordem_compra = 93102");
    EXPECT_THROW(validaFormaPagamento(*l.l, kOrdem), SilentAbort);
    EXPECT_NE(script.last().text.indexOf(QStringLiteral("18/03/2031")), -1);

    // A list opened on the order without its search (as the settlement screens open it) still
    // checks the cash of the order's company.
    TF_OrdemCompra* oculta = ui::create<TF_OrdemCompra>(nullptr);
    // This form is never shown and no company is picked on it, so company and order reach it
    // through the filter alone. The filter has to be applied before the table is opened.
    FiltroOrdemCompra f;
    f.Empresa = kEmpresa;
    f.IdOrdemCompraGado = kOrdem;
    for (std::size_t i = 0; i < f.Situacoes.size(); ++i) f.Situacoes[i] = SituacoesPadrao[i];
    AplicaFiltro(oculta->MainTable, f);
    oculta->MainTable.Open();
    // Day 18 is still without cash from the step above, so the refusal is expected here as well.
    EXPECT_THROW(validaFormaPagamento(*oculta, kOrdem), SilentAbort);
    oculta->Free();
    // Points the global back to the visible list, as the hidden form has just been freed.
    F_OrdemCompra = l.l.data();
}

TEST_F(PagamentoTest, CloseRefusedBelowOneHundredPercentChangesNothing) {
    ordem();
    // The instalments are 50 % and 49 % of 54.000,00, that is 27.000,00 + 26.460,00, which leaves
    // the order one percent short.
    parcela(93101, 50, data(2031, 3, 17), 27000);
    parcela(93102, 49, data(2031, 4, 14), 26460);
    Lista l;
    ui::ScriptedDialogs script;
    // No answer is scripted, because the percentage is checked before the user is asked to
    // confirm.
    EXPECT_THROW(l->SpeedButton1Click(nullptr), SilentAbort);
    ASSERT_EQ(script.messages().size(), 1u);  // before any question
    EXPECT_TRUE(script.last().text.endsWith(QStringLiteral("Percentual informado na Ordem de Compra: 99%!")));
    EXPECT_EQ(situacao(), "PE");
    // The list keeps its own copy of the status, so it is checked apart from the table: a refused
    // close must leave both at "PE".
    EXPECT_EQ(l->MainTable["Situação"].asString(), "PE");
}

TEST_F(PagamentoTest, RefusalAfterThePackageClosedPutsTheOrderBack) {
    ordem();
    parcela(93101, 100, data(2031, 3, 17), 54000);
    // Automatic approval within tolerance without approving orders at all.
    dataBase().execute("update orbek_pec.parametros set aprovacao_ordem_compra = 0 where codigo_empresa = 9");
    dataBase().execute("update orbek_pec.parametro_ordem_compra_gado set validar_cota_oc = 2, aprovacao_preco_acima_wf = 1 "
                       "where codigo_empresa = 9");
    Lista l;
    ui::ScriptedDialogs script;
    script.answer(ui::mrYes);
    // This refusal comes after the confirmation and, unlike the percentage check, returns normally
    // instead of throwing. The status and the closing date must therefore be restored before the
    // handler ends.
    l->SpeedButton1Click(nullptr);
    EXPECT_EQ(script.last().text.toStdString(),
              "Atenção! Está configurada Aprovar Automaticamente O.C. com Preços dentro da Tolerância. É ncessário "
              "habilitar \"Utiliza Aprovação de Ordens de Compra\" nos Parâmetros de Compra de Matéria-Prima");
    EXPECT_EQ(situacao(), "PE");
    // "<nulo>" is the text the helper gives for an SQL null, so the closing date must be empty
    // again and not merely changed.
    EXPECT_EQ(texto("select data_fechamento from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9301"), "<nulo>");
    EXPECT_EQ(l->MainTable["Situação"].asString(), "PE");
    // An edit left pending in the list could be posted later and bring the undone status back.
    EXPECT_FALSE(l->MainTable.UpdatesPending());
    EXPECT_FALSE(dataBase().InTransaction());
}

TEST_F(PagamentoTest, PriceAboveTheTableNeedsAJustification) {
    ordem("PE", "AM");
    parcela(93101, 100, data(2031, 3, 17), 54000);
    Lista l;
    {
        // Left empty: refused, and the order is back as it was.
        setPerguntaJustificativa([](QWidget*) { return std::string("   "); });
        ui::ScriptedDialogs script;
        script.answer(ui::mrYes);
        EXPECT_THROW(l->SpeedButton1Click(nullptr), SilentAbort);
        EXPECT_EQ(script.last().text, QString::fromUtf8("Atenção Informe a Justificativa da Negociação Acima da Tabela de Preços"));
        EXPECT_EQ(situacao(), "PE");
        // The attachment belongs to a completed close, so a refused one must not leave a row
        // behind.
        EXPECT_EQ(texto("select count(*) from orbek_ger.workflow_anexo where chave = 9301"), "0");
        EXPECT_EQ(l->MainTable["Situação"].asString(), "PE");
    }
    // Given: closed with the justification, the stamp and the approval attachment, written
    // without any dialog; a second close replaces the attachment.
    setPerguntaJustificativa([](QWidget*) { return std::string("Boi gordo de qualidade superior"); });
    // The first pass closes and then reopens the order, and the second closes it again and leaves
    // it closed. Both passes run the same checks, so the second shows that closing is repeatable.
    for (int vez = 0; vez < 2; ++vez) {
        ui::ScriptedDialogs script;
        script.answer(ui::mrYes);
        l->SpeedButton1Click(nullptr);
        EXPECT_EQ(script.messages().size(), 1u);  // the question only
        EXPECT_EQ(situacao(), "FE");
        EXPECT_EQ(texto("select justificativa_acima_tabela from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9301"),
                  "Boi gordo de qualidade superior");
        EXPECT_NE(texto("select data_fechamento from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = 9301"), "<nulo>");
        // Count, name and first four bytes are joined in one text. The count must still be 1 on
        // the second pass, where an attachment added beside the old one would give 2, and "%PDF"
        // is the signature that opens a PDF file.
        EXPECT_EQ(texto("select count(*) || ' ' || min(nome_anexo) || ' ' || min(encode(substr(anexo, 1, 4), 'escape')) "
                        "from orbek_ger.workflow_anexo where id_tabela_base = 8 and chave = 9301"),
                  "1 OC_MATERIA_PRIMA9301 %PDF");
        EXPECT_TRUE(QFile::exists(QString::fromStdString(PastaTemporariaPrivada()) + QStringLiteral("/OC_MATERIA_PRIMA9301")));
        if (vez == 0) {
            // Undo the close, then close again.
            ui::ScriptedDialogs desfaz;
            desfaz.answer(ui::mrYes);
            // The same button reopens an order that is closed, after a confirmation of its own;
            // the nested script supplies that answer.
            l->SpeedButton1Click(nullptr);
            EXPECT_EQ(situacao(), "PE");
        }
    }
}

TEST_F(PagamentoTest, WithinToleranceIsApprovedAtOnceWithHistory) {
    ordem();
    parcela(93101, 100, data(2031, 3, 17), 54000);
    // The configuration matches the refused automatic approval above except that order approval
    // stays on from SetUp. With an item within tolerance, the close goes straight to "AP" instead
    // of stopping at "FE".
    dataBase().execute("update orbek_pec.parametro_ordem_compra_gado set validar_cota_oc = 2, aprovacao_preco_acima_wf = 1 "
                       "where codigo_empresa = 9");
    Lista l;
    ui::ScriptedDialogs script;
    script.answer(ui::mrYes);
    l->SpeedButton1Click(nullptr);
    EXPECT_EQ(situacao(), "AP");
    EXPECT_EQ(l->MainTable["Situação"].asString(), "AP");
    // The types of all history rows are joined, so a duplicate entry would read "AP,AP" and fail.
    EXPECT_EQ(texto("select string_agg(tipo, ',') from orbek_pec.historico_aprovacao_compra where id_ordem_compra_gado = 9301"), "AP");
}

TEST_F(PagamentoTest, FinishedTransportPlanningBlocksTheReopening) {
    ordem("FE");
    parcela(93101, 100, data(2031, 3, 17), 54000);
    // The row ties a finished transport planning to the order, and SetUp removes it by order id
    // before the next test.
    dataBase().execute("insert into orbek_pec.transporte_animal values (93001, 9301, '2031-03-10')");
    Lista l;
    ui::ScriptedDialogs script;
    // The order starts closed, so the button tries to reopen it. No answer is scripted because the
    // block is a notice that comes before any confirmation.
    l->SpeedButton1Click(nullptr);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.last().text.startsWith(QString::fromUtf8("ATENÇÃO: Não será possível reabrir esta ordem de compra")));
    EXPECT_EQ(situacao(), "FE");
}

TEST_F(PagamentoTest, FutureMarketOrderKeepsItsDocumentAsPdf) {
    ordem();
    parcela(93101, 100, data(2031, 3, 17), 54000);
    // The document is expected when the company's switch and the order's own future-market flag
    // are both set, so the test turns on one and then the other.
    dataBase().execute("update orbek_pec.parametro_ordem_compra_gado set aceite_negociacao_futura = 1 where codigo_empresa = 9");
    dataBase().execute("update orbek_pec.ordem_compra_gado set negociacao_mercado_futuro = 1 where id_ordem_compra_gado = 9301");
    Lista l;
    ui::ScriptedDialogs script;
    script.answer(ui::mrYes);
    l->SpeedButton1Click(nullptr);
    EXPECT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(situacao(), "FE");
    // The PDF is kept in two places: its bytes in the order's row, checked here by their
    // signature, and a file named after the order in the private temporary folder.
    EXPECT_EQ(texto("select encode(substr(pdf_aceite_negociacao_m_futuro, 1, 4), 'escape') from orbek_pec.ordem_compra_gado "
                    "where id_ordem_compra_gado = 9301"),
              "%PDF");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(PastaTemporariaPrivada()) + QStringLiteral("/OrdemCompraGado_9301.pdf")));
}

} // namespace

namespace {

// Joins the texts of all pages so that a search does not depend on the page. The pieces are
// separated by line breaks, so a phrase is found only when it lies within one piece.
QString textoPaginas(const report::Document& doc) {
    QStringList t;
    for (int i = 0; i < doc.pageCount(); ++i) t << doc.pageTexts(i);
    return t.join(QLatin1Char('\n'));
}

TEST_F(PagamentoTest, DocumentsShowTheOrderItsAdvancesJustificationAndTerms) {
    ordem();
    parcela(93101, 100, data(2031, 4, 14), 54000);
    dataBase().execute("update orbek_pec.ordem_compra_gado set dias_prazo_negociado = 30 where id_ordem_compra_gado = 9301");
    Lista l;
    TOrdemCompraDocumentos& docs = DocumentosOrdemCompra(*l.l);
    // Comparing addresses shows that a second call for the same list returns the same object, so
    // the queries opened through one reference are the ones the reports read.
    EXPECT_EQ(&docs, &DocumentosOrdemCompra(*l.l));  // one set per list

    // The queries must be opened for the order before a report is generated, since the reports run
    // over their rows.
    docs.AbreConsultas(kOrdem);
    QString t = textoPaginas(*report::generateOver(docs.ppReport1, docs.Q_Relatorio));
    EXPECT_TRUE(t.contains(QStringLiteral("Ordem de Compra 9301"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("54.000,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("Adiantamentos")));  // none: the block is left out
    t = textoPaginas(*report::generateOver(docs.ppReportAnexo, docs.Q_Relatorio));
    // No justification is stored yet, so its heading must be missing, while the payment terms are
    // printed with the due date of the instalment.
    EXPECT_FALSE(t.contains(QString::fromUtf8("Justificativa Negociação Acima")));
    EXPECT_TRUE(t.contains(QStringLiteral("Formas de Pagamento")));
    EXPECT_TRUE(t.contains(QStringLiteral("14/04/2031")));

    // The advance refers to this bank, so it is inserted first; the conflict clause lets the test
    // run again when the bank already exists.
    dataBase().execute("insert into orbek_fin.banco (codigo_banco, nome_banco) values (9001, 'Banco Teste') "
                       "on conflict do nothing");
    dataBase().execute("insert into orbek_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, "
                       "data_pagamento, tipo, favorecido, codigo_banco, agencia, conta_corrente, valor, deduz_acerto_final) "
                       "values (93201, 9301, '2031-03-01', 'TED', 'Rancheiro Um', 9001, '1234', '5678-9', 1500, 1)");
    dataBase().execute("update orbek_pec.ordem_compra_gado set justificativa_acima_tabela = 'Lote premiado' "
                       "where id_ordem_compra_gado = 9301");
    // The queries are opened again so that the reports pick up the advance and the justification
    // written since the first run.
    docs.AbreConsultas(kOrdem);
    t = textoPaginas(*report::generateOver(docs.ppReport1, docs.Q_Relatorio));
    EXPECT_TRUE(t.contains(QStringLiteral("Adiantamentos")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total Adiantamento")));
    EXPECT_TRUE(t.contains(QStringLiteral("1.500,00")));
    t = textoPaginas(*report::generateOver(docs.ppReportAnexo, docs.Q_Relatorio));
    EXPECT_TRUE(t.contains(QString::fromUtf8("Justificativa Negociação Acima da Tolerância da Tabela de Preços")));
    EXPECT_TRUE(t.contains(QStringLiteral("Lote premiado")));
    // This fixture's SetUp does not clear the advances, so the test deletes the row it added.
    dataBase().execute("delete from orbek_pec.adiantamento_compra_gado where id_ordem_compra_gado = 9301");
}

} // namespace
