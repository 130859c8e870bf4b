// Payment-form lines and occurrences of a settlement: the completion and checks before a line is
// saved, the default commitment, the commitment and account checks, the occurrence checks and
// balance, the line dialog's members driven through a test opener, and the order's settlements list.
#include "faturamento_fixture.h"
#include "tests/forms/lista_filtro.h"
#include "tests/forms/texto_previa.h"
#include "tests/platform/ui/ui_fixture.h"

#include "platform/db/errors.h"
#include "platform/ui/messages.h"
#include "purchasing/telas_acerto_ordem.h"
#include "settlement/forma_pagamento_acerto_regras.h"
#include "settlement/telas_acerto_ordem_acerto.h"
#include "settlement/u_acerto.h"
#include "settlement/u_detalhe_acerto_forma_pagamento.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

using namespace orbek;
using namespace orbek::test;
using namespace orbek::test::faturamento;

namespace {

QString uFp(const char* s) { return QString::fromUtf8(s); }

// Order 74400 of company 7 with settlement 74401 (net 1000.00) and one stored line of 60 %.
// Commitments 74410 (active), 74411 (inactive), 74412 (not for finance); accounts: 74410 a leaf of
// company 7, 74413 a leaf of company 744 (of which 7 is a branch), 74414 a parent account.
void dadosFormaPagamento() {
    // The static initialiser runs once per process, however many tests call this function, so the
    // fixed ids below are inserted a single time. The rows then stay for the later tests: a test
    // that changes one of them must put it back or write it anew.
    static const bool feito = [] {
        db::Database& a = admin();
        ordemFat(74400, "RE", 0, true, false);  // its lot not released: never in the lists
        acertoFat(74401, 74400, "C", 1000, "", "");
        // This 60 % is what the warning test adds its own 50 % to. That test's dataset starts
        // empty, so the earlier line can only count through this stored row.
        a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, percentagem, valor,"
                  " situacao_pagamento) values (74402, 74401, 60, 600, 'R')");
        // Ten and eleven days lie on either side of the limit between the cash and the term
        // commitment, and they also give due dates one day apart.
        a.execute("insert into orbek_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) values"
                  " (7410, 'Dez Dias', 10, 'VI'), (7411, 'Onze Dias', 11, 'PR') on conflict do nothing");
        // Each refused commitment fails for one reason only: 74411 is inactive but valid for
        // finance, 74412 is active but not for finance. All share group 744, so the lookup test
        // can select them by group and see which ones drop out.
        a.execute("insert into orbek_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro,"
                  " codigo_grupo_empenho) values (74410, 'Gado', 1, 1, 744), (74411, 'Inativo', 0, 1, 744),"
                  " (74412, 'Fora do Financeiro', 1, 0, 744), (74413, 'Gado Matriz', 1, 1, 744),"
                  " (74414, 'Grupo de Contas', 1, 1, 744), (74415, 'A Vista', 1, 1, 744), (74416, 'A Prazo', 1, 1, 744),"
                  " (74417, 'Transferência', 1, 1, 744)");
        a.execute("insert into orbek_fis.empresa (codigo_empresa, razao_social, uf) values (744, 'Matriz Acerto', 'MT')");
        // This row alone lets company 7 use account 74413, which belongs to company 744. Without
        // it the branch case of the account check would be refused.
        a.execute("insert into orbek_fis.filial (codigo_empresa, codigo_empresa_filial) values (744, 7)");
        // Account 744100 names 744140 as its parent, which makes 74410 a leaf and 74414 an account
        // with children. The inactive 74411 has a leaf account of its own, so its refusal can come
        // only from the commitment. 74415 gets no account at all.
        a.execute("insert into orbek_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao,"
                  " codigo_conta_contabil_pai) values (744100, 7, 74410, 'Gado', 744140), (744130, 744, 74413, 'Matriz', null),"
                  " (744140, 7, 74414, 'Grupo', null), (744110, 7, 74411, 'Inativa', null)");
        a.execute("insert into orbek_pec.ocorrencia (codigo_ocorrencia, descricao, tipo) values"
                  " (7441, 'Bonificação', 'C'), (7442, 'Frete', 'D'), (7443, 'Informativo', 'M') on conflict do nothing");
        a.execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, valor)"
                  " values (74403, 74401, 'J', 1000)");
        // The balance of note 74403 is 100 - 300 = -200. The 999 of type "M" is there to be
        // ignored: counted either way, it would move the result far from -200.
        a.execute("insert into orbek_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, codigo_ocorrencia, valor,"
                  " id_acerto_nota_fiscal, origem) values (74404, 74401, 7441, 100, 74403, 'M'),"
                  " (74405, 74401, 7442, 300, 74403, 'M'), (74406, 74401, 7443, 999, 74403, 'M')");
        return true;
    }();
    (void)feito;
}

// A screen standing in for the openers still to come: a line dataset of the settlement's lines
// (changes stay in its cache), the line state, the net value, the company and the transfer flag.
struct AberturaTeste : AberturaFormaPagamento {
    // The tests change these members while a dialog is open. The overrides below return the
    // current value at each call, so the next handler works with the new one without a new dialog.
    db::Query linhas;
    std::string situacao = "N";
    double liquido = 1000, empresa = kEmpresaFat, ocorrencia = 0;
    bool transferencia = false;
    db::Value empenhoTransferencia = 74417.0;
    AberturaTeste() {
        // No settlement has id -1, so the query brings every column, the two joined descriptions
        // included, and no row. The tests then work on one new line, free of stored data.
        linhas.SQL().setText(
            "select f.*, fp.descricao as \"Forma Pagamento\", em.descricao as \"Empenho\""
            "  from orbek_pec.acerto_forma_pagamento f"
            "  left join orbek_mat.forma_pagamento fp on fp.codigo_forma_pagamento = f.codigo_forma_pagamento"
            "  left join orbek_ger.empenho em on em.codigo_empenho = f.codigo_empenho where f.id_acerto = -1");
        linhas.setCachedUpdates(true);
        linhas.Open();
        // The dataset must be in insert state before a field can be set, and it stays so for the
        // whole test, since the dialog's handlers write to this same row.
        linhas.Insert();
        linhas.FieldByName("ID_ACERTO").setAsFloat(74401);
    }
    db::Query& LinhasPagamento() override { return linhas; }
    std::string SituacaoLinha() const override { return situacao; }
    double ValorLiquido() const override { return liquido; }
    double Empresa() const override { return empresa; }
    bool Transferencia() const override { return transferencia; }
    db::Value EmpenhoTransferencia() const override { return empenhoTransferencia; }
    db::DateTime DataBaseVencimento() const override { return db::DateTime::fromDate(2026, 3, 2); }
    double OcorrenciaAcerto() const override { return ocorrencia; }
};

} // namespace

// The base fixture is set up first, then the payment rows are added. The tests of the pure rules
// use plain TEST under other suite names, as they need none of these rows.
struct FormaPagamentoTest : FaturamentoTest {
    void SetUp() override {
        FaturamentoTest::SetUp();
        dadosFormaPagamento();
    }
};

TEST(FormaPagamentoRegras, ALineIsCheckedAndCompletedBeforeItIsSaved) {
    struct Caso {
        const char* nome;
        LinhaPagamento linha;
        const char* recusa;  // nullptr: accepted
        double porcentagem, valor, adiantamento, ocorrencia;
    };
    // The sums are the totals over the settlement's lines, and for an altered line they still
    // include its old figures, which the "Anterior" pair holds. The last two texts are the
    // percentage before and after editing; both are blank when the user typed a value instead of a
    // percentage.
    const auto linha = [](bool nova, double pct, double valor, double somaPct, double somaValor, double pctAnt,
                          double valorAnt, const char* antes, const char* depois) {
        LinhaPagamento l;
        l.Nova = nova;
        l.Porcentagem = pct;
        l.Valor = valor;
        l.SomaPorcentagem = somaPct;
        l.SomaValor = somaValor;
        l.PorcentagemAnterior = pctAnt;
        l.ValorAnterior = valorAnt;
        l.OldPorcentagem = antes;
        l.NewPorcentagem = depois;
        l.Base = 1000;
        return l;
    };
    // Traced on a net of 1000: 100 + 1 = 101 % is refused. 100 - 40 + 40.004 = 100.004 rounds to
    // 100.00 and passes, with a value of 400.04. 600 + 500 = 1100 passes the net and is refused.
    // 333.33 typed as a value is 33.333 %, kept as 33.33, while the typed value stays as it is.
    std::vector<Caso> casos = {
        {"a new 1 % over lines of 60 and 40", linha(true, 1, 0, 100, 1000, 0, 0, "", "1"), kMsgPorcentagem100, 0, 0, 0, 0},
        {"40 altered to 40.004 rounds to 100.00", linha(false, 40.004, 400, 100, 1000, 40, 400, "40", "40.004"), nullptr,
         40.004, 400.04, 0, 0},
        {"a typed value beyond the net", linha(true, 0, 500, 60, 600, 0, 0, "", ""), kMsgValorUltrapassou, 0, 0, 0, 0},
        {"a typed value within the net gives its percentage", linha(true, 0, 333.33, 60, 600, 0, 0, "", ""), nullptr,
         33.33, 333.33, 0, 0},
    };
    // 25 % with an advance of 1000.00 and an occurrence balance of -100.00.
    LinhaPagamento partes = linha(true, 25, 0, 0, 0, 0, 0, "", "25");
    // The advance share is 25 % of 1000 = 250 and the occurrence share 25 % of -100 = -25. The
    // value is 250 - 25 = 225: the occurrences change it, while the advance is recorded in its own
    // field and takes nothing off.
    partes.AdiantamentoAcerto = 1000;
    partes.OcorrenciaAcerto = -100;
    casos.push_back({"the shares of a new 25 % line", partes, nullptr, 25, 225, 250, -25});
    // 33.33 % of 1000.00 with an occurrence balance of +10.00.
    LinhaPagamento centavos = linha(true, 33.33, 0, 0, 0, 0, 0, "", "33.33");
    // 333.30 plus the share of 3.333 is 336.633, stored as 336.63. Only the value is rounded to
    // cents; the occurrence share keeps its third decimal.
    centavos.OcorrenciaAcerto = 10;
    casos.push_back({"33.33 % with a balance of +10.00", centavos, nullptr, 33.33, 336.63, 0, 3.333});

    // The line is completed in place, so the loop takes each case by non-const reference and reads
    // the results from the same object.
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.recusa) {
            // Only a Refusal with the exact message counts as a pass. Any other exception type
            // leaves this block and fails the test.
            try {
                CompletaLinhaPagamento(c.linha);
                ADD_FAILURE() << "accepted";
            } catch (const Refusal& r) {
                EXPECT_EQ(std::string(r.what()), c.recusa);
            }
            continue;
        }
        CompletaLinhaPagamento(c.linha);
        // The tolerance absorbs binary rounding but is far smaller than a tenth of a cent, so an
        // occurrence share rounded from 3.333 to 3.33 would be noticed.
        EXPECT_NEAR(c.linha.Porcentagem, c.porcentagem, 1e-9);
        EXPECT_NEAR(c.linha.Valor, c.valor, 1e-9);
        EXPECT_NEAR(c.linha.ValorAdiantamento, c.adiantamento, 1e-9);
        EXPECT_NEAR(c.linha.ValorOcorrencia, c.ocorrencia, 1e-9);
    }
}

TEST(FormaPagamentoRegras, TheDefaultCommitmentFollowsTheDaysAndTheTransfer) {
    const db::Value vista("1"), prazo("2"), transf(9.0);
    struct Caso {
        bool transferencia;
        db::Value dias, esperado;
    };
    // Up to and including 10 days gives the cash commitment, from 11 the term one, and a form
    // without days counts as cash. A transfer wins over the days, even over 0.
    const Caso casos[] = {{false, 10.0, vista}, {false, 11.0, prazo}, {false, db::Value(), vista},
                          {true, 30.0, transf}, {true, 0.0, transf}};
    for (const Caso& c : casos)
        EXPECT_EQ(EmpenhoPadraoLinha(c.transferencia, c.dias, transf, vista, prazo), c.esperado)
            << "dias " << c.dias.toString() << (c.transferencia ? " transfer" : "");
}

TEST(FormaPagamentoRegras, NoPercentageIsTakenFromANetValueOfZero) {
    // The function answers with an empty optional instead of dividing by zero, so a caller must
    // test the result before using it. The dialog handler tested further down then leaves the
    // percentage untouched.
    EXPECT_FALSE(PorcentagemPeloValor(250, 0).has_value());
    ASSERT_TRUE(PorcentagemPeloValor(250, 1000).has_value());
    EXPECT_DOUBLE_EQ(*PorcentagemPeloValor(250, 1000), 25);
}

TEST(OcorrenciaRegras, BlankFieldsAndTheNoteBalance) {
    // Spaces count as blank. A row with all three fields blank is not an error but one to discard,
    // which is why its message is the empty text.
    EXPECT_EQ(VerificaCamposOcorrencia("", "", "  "), FaltaOcorrencia::Descartar);
    EXPECT_EQ(std::string(MensagemFaltaOcorrencia(VerificaCamposOcorrencia("", "", ""))), "");
    EXPECT_STREQ(MensagemFaltaOcorrencia(VerificaCamposOcorrencia("", "7442", "frete")), "Data da Ocorrência não informada!");
    // The fields are checked in the order date, code, remark, and the first one missing is
    // reported. The code here is a single space and is treated as missing.
    EXPECT_EQ(VerificaCamposOcorrencia("01/03/2026", " ", "x"), FaltaOcorrencia::Codigo);
    EXPECT_EQ(VerificaCamposOcorrencia("01/03/2026", "7442", ""), FaltaOcorrencia::Observacao);
    EXPECT_EQ(VerificaCamposOcorrencia("01/03/2026", "7442", "x"), FaltaOcorrencia::Nada);

    // A note of 1000.00 whose other occurrences are a credit of 100.00 and a debit of 300.00.
    struct Caso {
        const char* tipo;
        double valor;
        bool recusado;
    };
    // The other occurrences give 100 - 300 = -200. A debit of 900 makes -1100 against the note's
    // 1000 and is refused; 800 makes -1000, which uses the note up exactly and is accepted.
    // Credits only raise the balance, so 2000 passes.
    const Caso casos[] = {{"D", 900, true}, {"D", 700, false}, {"D", 800, false}, {"C", 2000, false},
                          {"M", 50, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(SaldoOcorrenciaNegativo(100 - 300, c.tipo, c.valor, 1000), c.recusado) << c.tipo << " " << c.valor;
    // A statement line raises the balance as a credit does.
    EXPECT_FALSE(SaldoOcorrenciaNegativo(-1050, "M", 100, 1000));
    // The line's own amount need not be the cause: a debit of 0 leaves the balance at -1050, which
    // already passes the note's 1000 by 50. The "M" line of 100 above brings it to -950 and is
    // accepted.
    EXPECT_TRUE(SaldoOcorrenciaNegativo(-1050, "D", 0, 1000));
}

TEST_F(FormaPagamentoTest, TheOtherOccurrencesBalanceCountsCreditsLessDebitsOfTheNoteOnly) {
    // A null second argument leaves no row out, as for an occurrence that has no stored row yet.
    // Below, 74405 is the debit of 300, so without it only the credit of 100 remains.
    EXPECT_DOUBLE_EQ(SaldoOutrasOcorrencias(74403.0, db::Value()), -200);
    // The row being saved is left out of its own balance.
    EXPECT_DOUBLE_EQ(SaldoOutrasOcorrencias(74403.0, 74405.0), 100);
    // A note without occurrences gives 0, not null, so callers can add to the result directly.
    EXPECT_DOUBLE_EQ(SaldoOutrasOcorrencias(99999.0, db::Value()), 0);
    // The code arrives as typed text: surrounding spaces are dropped, and text that is not a
    // number is answered as a code that does not exist, without an exception.
    const OcorrenciaCatalogo o = LeOcorrenciaCatalogo(" 7442 ");
    EXPECT_TRUE(o.Existe);
    EXPECT_EQ(o.Tipo, "D");
    EXPECT_EQ(o.DescricaoTipo, "Débito");
    EXPECT_FALSE(LeOcorrenciaCatalogo("frete").Existe);
    EXPECT_FALSE(LeOcorrenciaCatalogo("1; drop table x").Existe);
}

TEST_F(FormaPagamentoTest, CommitmentsAndAccountsAreCheckedAgainstTheRegister) {
    // An empty answer means the commitment is accepted. Each refusal is the complete message,
    // which the dialog test below meets again on the screen.
    EXPECT_EQ(RecusaEmpenho(LeSituacaoEmpenho("74411")), "Empenho Desativado!!");
    EXPECT_EQ(RecusaEmpenho(LeSituacaoEmpenho("74412")), "Empenho não ativado para Financeiro!!");
    EXPECT_EQ(RecusaEmpenho(LeSituacaoEmpenho("74410")), "");
    EXPECT_EQ(RecusaEmpenho(LeSituacaoEmpenho("999999")), "");  // an unknown code passes here
    EXPECT_EQ(RecusaEmpenho(LeSituacaoEmpenho("abc")), "");

    struct Caso {
        double codigo;
        bool valida;
        const char* porque;
    };
    const Caso casos[] = {{74410, true, "a leaf account of the company"},
                          {74413, true, "a leaf account of the company the company is a branch of"},
                          {74414, false, "an account with children"},
                          {74411, false, "an inactive commitment"},
                          {74415, false, "a commitment without an account"}};
    for (const Caso& c : casos) EXPECT_EQ(ContaContabilValida(c.codigo, kEmpresaFat), c.valida) << c.porque;
    // The same commitment is valid for company 7 only through its link to 744. Company 745 neither
    // owns the account nor is linked to its owner, so validity always has to be asked for a given
    // company.
    EXPECT_FALSE(ContaContabilValida(74413, 744 + 1));

    // The lookup binds the group and the company: they never reach the statement's text.
    for (bool unificado : {false, true}) {
        // The same flag must go to the statement and to its parameter list, because the names
        // bound below have to match the variant of the text. 744 is the group value, so finding it
        // in the text would mean it had been pasted in.
        const std::string sql = SqlPesquisaEmpenho(unificado);
        EXPECT_EQ(sql.find("744"), std::string::npos);
        db::Query q;
        q.SQL().setText(sql);
        for (const auto& [nome, valor] : ParametrosPesquisaEmpenho(unificado, db::Value("744"), kEmpresaFat))
            q.ParamByName(nome).setValue(valor);
        q.Open();
        std::vector<double> codigos;
        for (q.First(); !q.Eof(); q.Next()) codigos.push_back(q.FieldByName("Código").asFloat());
        // The test checks which codes come back, not their order, so it sorts them before
        // comparing.
        std::sort(codigos.begin(), codigos.end());
        // The unified variant keeps only commitments whose account is valid for the company, the
        // same rule as the account check above: 74410 and 74413. The other variant ignores
        // accounts and returns every active commitment for finance in the group, hence six codes
        // without 74411 and 74412.
        if (unificado)
            EXPECT_EQ(codigos, (std::vector<double>{74410, 74413}));
        else
            EXPECT_EQ(codigos, (std::vector<double>{74410, 74413, 74414, 74415, 74416, 74417}));
    }
}

TEST_F(FormaPagamentoTest, TheMainMemberSetsDueDateAndCommitmentFromThePaymentForm) {
    ui::ScriptedDialogs dialogos;
    // The fixture's configuration: cash commitment 1, term commitment 2.
    AberturaTeste abertura;
    auto* d = ui::create<TF_DetalheAcertoFormaPagamento>(nullptr, &abertura);
    // The handlers are called directly, here and below, in the order a user would cause them.
    // Setting a dataset field does not run them, so a missing call would leave the line as it was.
    d->FormShow(d);
    db::Query& l = abertura.linhas;
    struct Caso {
        double forma;
        bool transferencia;
        double empenho;
        std::optional<db::DateTime> vencimento;
    };
    // The base date is 2 March 2026, so 10 days give the 12th and 11 days the 13th. The third case
    // keeps the form and its due date and changes only the transfer flag, which alone replaces
    // commitment 2 by 74417.
    const Caso casos[] = {{7410, false, 1, db::DateTime::fromDate(2026, 3, 12)},
                          {7411, false, 2, db::DateTime::fromDate(2026, 3, 13)},
                          {7411, true, 74417, db::DateTime::fromDate(2026, 3, 13)}};
    for (const Caso& c : casos) {
        abertura.transferencia = c.transferencia;
        l.FieldByName("CODIGO_EMPENHO").setAsFloat(74410);  // chosen by hand: replaced
        l.FieldByName("CODIGO_FORMA_PAGAMENTO").setAsFloat(c.forma);
        d->DBEdit1Exit(d->DBEdit1);
        EXPECT_EQ(l.FieldByName("CODIGO_EMPENHO").asFloat(), c.empenho) << c.forma;
        EXPECT_EQ(l.FieldByName("DATA").asDateTime(), *c.vencimento) << c.forma;
        // The due date is locked because it follows from the form's days; a date typed here would
        // no longer agree with them.
        EXPECT_FALSE(d->RedivaDBDateTimeEdit1->isEnabled());
    }
    // Form 99 unlocks the due date that the last form locked, and keeps what is typed.
    const db::DateTime digitada = db::DateTime::fromDate(2026, 4, 1);
    // The date is written before form 99 is applied, so the check below can tell a date that was
    // kept from one that was calculated again.
    l.FieldByName("DATA").setValue(digitada);
    l.FieldByName("CODIGO_FORMA_PAGAMENTO").setAsFloat(99);
    d->DBEdit1Exit(d->DBEdit1);
    EXPECT_TRUE(d->RedivaDBDateTimeEdit1->isEnabled());
    EXPECT_EQ(l.FieldByName("DATA").asDateTime(), digitada);

    // The percentage gives the value with the occurrence balance; an unchanged one keeps a typed value.
    abertura.ocorrencia = 10;
    // Entering the field remembers the percentage, and leaving it compares with what was
    // remembered. The two calls must therefore come as a pair, with the change between them.
    d->DBEdit3Enter(d->DBEdit3);
    l.FieldByName("PERCENTAGEM").setAsFloat(33.33);
    d->DBEdit3Exit(d->DBEdit3);
    // 33.33 % of 1000 is 333.30, plus 33.33 % of the balance of 10 = 3.333, gives 336.633, rounded
    // to cents.
    EXPECT_DOUBLE_EQ(l.FieldByName("VALOR").asFloat(), 336.63);
    l.FieldByName("VALOR").setAsFloat(300);
    d->DBEdit3Enter(d->DBEdit3);
    d->DBEdit3Exit(d->DBEdit3);
    EXPECT_DOUBLE_EQ(l.FieldByName("VALOR").asFloat(), 300);

    // An inactive commitment is refused in the dialog.
    d->DBEdit2->setText(QStringLiteral("74411"));
    // The message is shown by the handler itself; SilentAbort only stops what would follow and
    // carries no second message to the user.
    EXPECT_THROW(d->DBEdit2Exit(d->DBEdit2), SilentAbort);
    EXPECT_EQ(dialogos.last().text, uFp("Empenho Desativado!!"));
    // The dialog holds a pointer to the opener, which lives on this function's stack, so it is
    // freed before the opener goes out of scope.
    d->Free();
}

TEST_F(FormaPagamentoTest, TheOtherSettlementMemberWarnsAbove100AndLeavesTheValue) {
    ui::ScriptedDialogs dialogos;
    AberturaTeste abertura;
    auto* d = ui::create<TF_DetalheAcertoFormaPagamentoSituacao>(nullptr, &abertura);
    db::Query& l = abertura.linhas;
    // A stored line of 60 % and a new one of 50 %: the warning only.
    d->DBEdit3Enter(d->DBEdit3);
    l.FieldByName("PERCENTAGEM").setAsFloat(50);
    d->DBEdit3Exit(d->DBEdit3);
    // 60 + 50 = 110 %. Unlike the main dialog's rule, this is only a warning: nothing is thrown
    // and the percentage stays, but no value is calculated from it.
    EXPECT_EQ(dialogos.texts(), QStringList{uFp("Porcentagem não deve ultrapassar a 100% !")});
    EXPECT_TRUE(l.FieldByName("VALOR").isNull());
    // 40 % gets 40 % of the net value, unrounded.
    abertura.liquido = 1000.01;
    l.FieldByName("PERCENTAGEM").setAsFloat(40);
    d->DBEdit3Exit(d->DBEdit3);
    EXPECT_DOUBLE_EQ(l.FieldByName("VALOR").asFloat(), 40 * 1000.01 / 100);
    // A typed value gives its percentage; with a net value of 0 none is derived.
    l.FieldByName("VALOR").setAsFloat(250);
    // The net value is changed after the value was typed, so the next exit has nothing to divide
    // by and the 40 % from before must survive. Back at 1000, the same 250 gives 25 %.
    abertura.liquido = 0;
    d->DBEdit4Exit(d->DBEdit4);
    EXPECT_DOUBLE_EQ(l.FieldByName("PERCENTAGEM").asFloat(), 40);
    EXPECT_DOUBLE_EQ(l.FieldByName("VALOR").asFloat(), 250);
    abertura.liquido = 1000;
    d->DBEdit4Exit(d->DBEdit4);
    EXPECT_DOUBLE_EQ(l.FieldByName("PERCENTAGEM").asFloat(), 25);
    d->Free();
}

TEST_F(FormaPagamentoTest, TheOrdersSettlementsListsSituationCWithTheirDevolutionFlag) {
    db::Query q;
    q.SQL().setText(SqlAcertosOrdemCompra());
    q.ParamByName("ID_ORDEM_COMPRA_GADO").setValue(db::Value(7004.0));
    q.Open();
    std::map<double, double> devolucao;
    // Collecting into a map makes the comparison independent of the statement's row order, while
    // an extra or missing settlement still fails it.
    for (q.First(); !q.Eof(); q.Next()) devolucao[q.FieldByName("ID_ACERTO").asFloat()] = q.FieldByName("DEVOLUCAO").asFloat();
    // 7014 is an other settlement ("R"): not listed; 7034 has no lots.
    EXPECT_EQ(devolucao, (std::map<double, double>{{7004, 0}, {7024, 0}, {7034, 1}}));
}

// The order's settlement list as the user works it: its filter narrows the rows, and its print
// previews what the list shows.
TEST_F(FormaPagamentoTest, TheOrdersSettlementListFiltersAndPrintsItsRows) {
    ui::ScriptedDialogs dialogos;
    auto* l = ui::create<TF_Acerto>(nullptr);
    // The order has to be set before the screen is shown, because the list is loaded for that
    // order.
    l->FIdOrdemCompraGado = 7004;
    l->Show();
    // With only one row to start from, the filter check below would prove nothing.
    ASSERT_GT(l->MainTable.RecordCount(), 1);
    filtraLista(*l, {{db::Value("E"), db::Value("ID_ACERTO"), db::Value("IGUAL"), db::Value("7024"), db::Value()}});
    std::vector<double> acertos;
    for (l->MainTable.First(); !l->MainTable.Eof(); l->MainTable.Next())
        acertos.push_back(l->MainTable.FieldByName("ID_ACERTO").asFloat());
    EXPECT_EQ(acertos, (std::vector<double>{7024}));
    const QString texto = textoDaPrevia([&] { l->B_Print->Click(); });
    EXPECT_FALSE(texto.trimmed().isEmpty());
    l->Free();
}

// The purchase-order detail reaches this list only through the registration: with none the call
// refuses clearly; registered, it opens the order's settlements modally.
TEST_F(FormaPagamentoTest, TheOrderDetailOpensItsSettlementsThroughTheRegistration) {
    ui::ScriptedDialogs dialogos;
    // The registration is shared by the whole process, so it is emptied first: an earlier
    // registration would make the refusal below impossible to see.
    RegistraTelasAcerto(nullptr);
    try {
        TelasAcerto().AbreAcertosOrdem(nullptr, 7004);
        ADD_FAILURE() << "opened without a registered screen";
    } catch (const Refusal& e) {
        EXPECT_STREQ(e.what(), "A tela de acertos da ordem de compra não está disponível nesta versão.");
    }
    RegistraTelasAcertoOrdemCompra();
    double ordem = 0;
    int linhas = 0;
    // The opening call is modal and returns only when the screen closes, so the callback has to be
    // installed beforehand. It copies what is to be checked into locals, since the screen is gone
    // afterwards.
    whenShown(QStringLiteral("F_Acerto"), [&](QWidget* w) {
        auto* l = static_cast<TF_Acerto*>(w);
        ordem = l->FIdOrdemCompraGado;
        linhas = l->MainTable.RecordCount();
        l->Close();
    });
    TelasAcerto().AbreAcertosOrdem(nullptr, 7004);
    // The registration is taken out again so that later tests do not depend on this one having
    // run.
    RegistraTelasAcerto(nullptr);
    EXPECT_EQ(ordem, 7004);
    EXPECT_GT(linhas, 1);
}

TEST_F(FormaPagamentoTest, TheOrdersSettlementDetailListsLinesWithoutAccountAndShowsItsHeaderReadOnly) {
    ui::ScriptedDialogs dialogos;
    // The two lines differ in situation and commitment: the "C" line has no commitment and the "R"
    // line has one. A list that filtered by commitment instead of situation would therefore show
    // the wrong line, although the count would still be one.
    admin().execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto,"
                    " codigo_forma_pagamento, sequencial_especie_titulo, percentagem, valor, situacao_pagamento,"
                    " codigo_empenho) values (74420, 7004, 7410, 1, 100, 3000, 'C', null),"
                    " (74421, 7004, 7410, 1, 0, 0, 'R', 74410) on conflict do nothing");
    auto* l = ui::create<TF_Acerto>(nullptr);
    l->FIdOrdemCompraGado = 7004;
    l->Show();
    // The detail opens for the list's current row, so the cursor is placed on 7004 first.
    ASSERT_TRUE(l->MainTable.Locate("ID_ACERTO", db::Value(7004.0)));
    bool visto = false;
    whenShown(QStringLiteral("F_AcertoDetalhe"), [&](QWidget* w) {
        visto = true;
        auto* d = static_cast<TF_AcertoDetalhe*>(w);
        // Only the "C" line, although it has no account.
        EXPECT_EQ(d->Q_FormaPagamento.RecordCount(), 1);
        auto* liquido = d->findChild<ui::DBEdit*>(QStringLiteral("VALOR_LIQUIDO"));
        ASSERT_NE(liquido, nullptr);
        EXPECT_TRUE(ui::dataReadOnly(liquido));
        d->B_Sair->Click();
    });
    l->B_AlteraClick(l->B_Altera);
    // The expectations in the callback run only if the detail appears; without this check, a
    // screen that never opened would pass unnoticed.
    EXPECT_TRUE(visto);
    l->Free();
}

namespace {

// Order 74450 with settlement 74451 (net 1000.00, its lot), its rancher's note 74452 (1000.00) with
// entry note 74453, whose titles are 74454 (bound to the payment line 74457) and the advance's
// 74455, and one debit occurrence 74456 of 10.00. Written again by each test.
void telaAcertoFp() {
    db::Database& a = admin();
    // The order, its lot, its reception and the company's parameters are written once per process,
    // and the rows that the tests delete or change are rewritten below on every call. A test that
    // alters a parameter of company 744 must restore it itself.
    static const bool ordem = [&a] {
        // Company 744, so that the order stays out of company 7's lists.
        ordemFat(74450, "RE", 0, true);
        a.execute("update orbek_pec.ordem_compra_gado set codigo_empresa = 744 where id_ordem_compra_gado = 74450");
        a.execute("update orbek_pec.lote_abate set codigo_empresa = 744 where id_lote_abate = 74450");
        a.execute("insert into orbek_pec.parametros (codigo_empresa, funcao, descricao_funrural, utiliza_aliquota_desconto)"
                  " values (744, 'Ctrl+Shift+F10', 'Senar', 1)");
        a.execute("insert into orbek_pec.parametro_ordem_compra_gado (codigo_empresa, unidade_compra) values (744, 'A')");
        a.execute("insert into orbek_mat.parametro_materiais (codigo_empresa, devolucao_mt_prima_default) values (744, 'SD')");
        a.execute("update orbek_pec.lote_abate set situacao_lote = 'C' where id_lote_abate = 74450");
        // The lot's heads come from the order's reception at the property.
        a.execute("insert into orbek_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao)"
                  " values (74459, 7001, 'Fazenda Pagamentos')");
        // From here each row refers to the one before: the reception to the property, the item to
        // the reception, and the pen row to the item and the lot. The ten heads reach the lot only
        // through this chain, so the order of the inserts matters.
        a.execute("insert into orbek_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural)"
                  " values (74450, 74450, 74459)");
        a.execute("insert into orbek_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado,"
                  " id_especie_gado, quantidade) values (74450, 74450, 1, 10)");
        a.execute("insert into orbek_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado,"
                  " quantidade) values (74450, 74450, 74450, 10)");
        a.execute("insert into orbek_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, visibilidade,"
                  " imprime_nota_devolucao, contabilizar, forma_pgto_sefaz) values (7451, 'Compra Pagamentos', 'F', 1, 1, '15')");
        acertoFat(74451, 74450, "C", 1000, "", "");
        a.execute("update orbek_pec.acerto set encerrado = 0, sequencial_categoria_entrada = 7451 where id_acerto = 74451");
        return true;
    }();
    (void)ordem;
    // Rows that refer to others go first: occurrences before the settlement's note, payment lines
    // before the titles, and both the note link and the titles before the entry note.
    a.execute("delete from orbek_pec.ocorrencia_acerto where id_acerto = 74451");
    a.execute("delete from orbek_pec.acerto_forma_pagamento where id_acerto = 74451");
    a.execute("delete from orbek_pec.acerto_nota_fiscal where id_acerto = 74451");
    // The titles are deleted by their own ids because a test may have unlinked the advance's title
    // from the entry note; a deletion by note would miss it and the insert below would meet the
    // old row.
    a.execute("delete from orbek_fin.titulo_pagar where sequencial_titulo_pagar in (74454, 74455)");
    a.execute("delete from orbek_mat.nota_entrada where sequencial_nota_entrada = 74453");
    a.execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao) values (74453, 'D') on conflict do nothing");
    a.execute("insert into orbek_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, origem, situacao, id_nota_fiscal)"
              " values (74453, 744, 'F', 'F', 74453)");
    a.execute("insert into orbek_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, tipo_nota, valor,"
              " sequencial_nota_entrada) values (74452, 74451, 'J', 1000, 74453)");
    // The origin tells the two titles apart: "N" is the note's own title, "A" the advance's. The
    // deletion test relies on this, as one is removed and the other only unlinked.
    a.execute("insert into orbek_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, sequencial_nota_entrada, valor,"
              " origem) values (74454, 744, 74453, 500, 'N'), (74455, 744, 74453, 100, 'A')");
    a.execute("insert into orbek_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, valor, situacao_pagamento,"
              " sequencial_titulo_pagar, sequencial_nota_entrada) values (74457, 74451, 500, 'C', 74454, 74453)");
    a.execute("insert into orbek_pec.ocorrencia_acerto (id_ocorrencia_acerto, id_acerto, codigo_ocorrencia, valor,"
              " id_acerto_nota_fiscal, origem, data, observacao)"
              " values (74456, 74451, 7442, 10, 74452, 'M', localtimestamp(0)::date, 'Frete')");
}

// The items screen on settlement 74451 with its rows written again.
double ordemTelaAcertoFp() {
    // The rows are written inside an argument of the base constructor, so they exist before the
    // base opens the screen's data. Doing this in the derived constructor's body would be too
    // late.
    telaAcertoFp();
    return 74450;
}
struct TelaAcertoFp : TelaItensFat {
    TelaAcertoFp() : TelaItensFat(ordemTelaAcertoFp(), 74451, 744) {}
};

} // namespace

TEST_F(FormaPagamentoTest, DeletingTheOnlyOccurrenceTakesTheNotesTitlesButNotTheAdvancesInOneGo) {
    ui::ScriptedDialogs dialogos;
    TelaAcertoFp t;
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        ASSERT_EQ(itens.Q_OcorrenciaAcerto.RecordCount(), 1);
        // The answer is queued before the click, because the confirmation is asked and answered
        // within the click itself.
        dialogos.answer(ui::mrYes);
        itens.SpeedButton11->Click();
        EXPECT_EQ(dialogos.texts().value(0), uFp("Confirma a exclusão desta Ocorrência?"));
        EXPECT_EQ(itens.Q_OcorrenciaAcerto.RecordCount(), 0);
    });
    // The results are read with separate statements after the screen is done, so they show what
    // reached the database and not what the screen's cache holds.
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.ocorrencia_acerto where id_acerto = 74451"), "0");
    EXPECT_EQ(textoFat("select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 74454"), "0");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.acerto_forma_pagamento where id_acerto_forma_pagamento = 74457"), "0");
    // The advance's title stays, only unlinked from the note.
    EXPECT_EQ(textoFat("select coalesce(sequencial_nota_entrada::text, 'livre') from orbek_fin.titulo_pagar"
                       " where sequencial_titulo_pagar = 74455"),
              "livre");
}

TEST_F(FormaPagamentoTest, AnAutomaticOccurrenceIsNotDeletedHere) {
    ui::ScriptedDialogs dialogos;
    TelaAcertoFp t;
    // The origin is changed after the screen object was built, as building it rewrites the row
    // with origin "M". The dataset is then closed and opened so that it reads the new origin.
    admin().execute("update orbek_pec.ocorrencia_acerto set origem = 'A' where id_ocorrencia_acerto = 74456");
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        itens.Q_OcorrenciaAcerto.Close();
        itens.Q_OcorrenciaAcerto.Open();
        // No answer is queued: an automatic occurrence is turned away before any confirmation, and
        // the single text expected below confirms that no question came first.
        itens.SpeedButton11->Click();
        EXPECT_EQ(dialogos.texts(),
                  QStringList{uFp("Ocorrência de cálculo de TFSA automático deve ser excluído através do \"Desfazer TFSA\"?")});
    });
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.ocorrencia_acerto where id_acerto = 74451"), "1");
}

TEST_F(FormaPagamentoTest, AnIvaRetentionOccurrenceStaysWithTheCompanyCountry5860) {
    ui::ScriptedDialogs dialogos;
    TelaAcertoFp t;
    admin().execute("update orbek_pec.ocorrencia_acerto set id_retencao_iva = 1 where id_ocorrencia_acerto = 74456");
    // A null country is read as the text "null", so joining it into the update at the end restores
    // a real null as well as a number.
    const std::string pais = textoFat("select coalesce(codigo_pais_empresa::text, 'null') from orbek.config_orbek");
    admin().execute("update orbek.config_orbek set codigo_pais_empresa = 5860");
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        itens.Q_OcorrenciaAcerto.Close();
        itens.Q_OcorrenciaAcerto.Open();
        dialogos.answer(ui::mrYes);
        // As a click does: the refusal's silent abort stops the deletion and goes no further.
        ui::guarded(itens.SpeedButton11, [&] { itens.SpeedButton11->Click(); });
        // The refusal is the second text: this check runs only after the user has confirmed,
        // unlike the one for automatic occurrences.
        EXPECT_EQ(dialogos.texts().value(1),
                  uFp("Esta Ocorrência não pode ser excluida pois foi gerada automaticamente pelo Cálculo de Retenção IVA!"));
        EXPECT_EQ(itens.Q_OcorrenciaAcerto.RecordCount(), 1);
    });
    admin().execute("update orbek.config_orbek set codigo_pais_empresa = " + pais);
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.ocorrencia_acerto where id_acerto = 74451"), "1");
    EXPECT_EQ(textoFat("select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar = 74454"), "1");
}

TEST_F(FormaPagamentoTest, ANewOccurrenceIsCheckedAgainstTheNoteAndSavedAtOnce) {
    ui::ScriptedDialogs dialogos;
    TelaAcertoFp t;
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        itens.SpeedButton10->Click();
        ASSERT_EQ(itens.Q_OcorrenciaAcerto.State(), db::DataSetState::Insert);
        db::Query& o = itens.Q_OcorrenciaAcerto;
        o.FieldByName("DATA").setValue(db::DateTime::fromDate(2026, 3, 2));
        o.FieldByName("CODIGO_OCORRENCIA").setAsFloat(7442);
        o.FieldByName("OBSERVACAO").setAsString("Desconto de frete");
        // The other debit of 10.00 and this one of 995.00 pass the note's 1000.00.
        o.FieldByName("VALOR").setAsFloat(995);
        // 10 + 995 = 1005 exceeds the note by 5.
        try {
            o.Post();
            ADD_FAILURE() << "saved";
        } catch (const Refusal& r) {
            EXPECT_EQ(std::string(r.what()), kMsgSaldoOcorrencia);
        }
        // The refused row stays in insert state with its data, so the user can correct the value
        // and save again. 10 + 990 uses up exactly 1000 and is accepted.
        ASSERT_EQ(o.State(), db::DataSetState::Insert);
        o.FieldByName("VALOR").setAsFloat(990);
        o.Post();
        // Saving the occurrence also puts the settlement record into edit state, while the
        // occurrence itself is already stored, as the query below shows.
        EXPECT_EQ(t.d->Q_Acerto.State(), db::DataSetState::Edit);
    });
    EXPECT_EQ(textoFat("select valor::text from orbek_pec.ocorrencia_acerto where id_acerto = 74451"
                       " and observacao = 'Desconto de frete'"),
              "990");
}

TEST_F(FormaPagamentoTest, ANewPaymentLineGetsItsValueAndSharesAndIsSavedWithTheNote) {
    ui::ScriptedDialogs dialogos;
    ordemTelaAcertoFp();  // the screen's rows first: they hold company 744's parameters changed here
    admin().execute("update orbek_pec.parametros set permite_alterar_titulos_fat = 1 where codigo_empresa = 744");
    TelaAcertoFp t;
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        bool visto = false;
        whenShown(QStringLiteral("F_DetalheAcertoFormaPagamento"), [&](QWidget* w) {
            visto = true;
            auto* d = static_cast<TF_DetalheAcertoFormaPagamento*>(w);
            // The dialog works on the items screen's own dataset, so setting a field here changes
            // the very line that its save button stores.
            db::Query& l = itens.Q_FormaPagamento;
            l.FieldByName("CODIGO_FORMA_PAGAMENTO").setAsFloat(7410);
            d->DBEdit1Exit(d->DBEdit1);
            d->DBEdit3Enter(d->DBEdit3);
            // 25 % of 1000 is 250, and 25 % of the occurrence balance of -10 is -2.5, so the line
            // is stored with 247.5. Form 7410 has 10 days and brings the cash commitment 1.
            l.FieldByName("PERCENTAGEM").setAsFloat(25);
            d->DBEdit3Exit(d->DBEdit3);
            d->B_Grava->Click();
        });
        itens.SpeedButton1->Click();
        EXPECT_TRUE(visto);
    });
    admin().execute("update orbek_pec.parametros set permite_alterar_titulos_fat = 0 where codigo_empresa = 744");
    // 25 % of the net value with the occurrence balance of -10.00.
    EXPECT_EQ(textoFat("select percentagem || ' ' || valor || ' ' || valor_ocorrencia || ' ' || situacao_pagamento || ' '"
                       " || sequencial_nota_entrada || ' ' || codigo_empenho from orbek_pec.acerto_forma_pagamento"
                       " where id_acerto = 74451 and codigo_forma_pagamento = 7410"),
              "25 247.5 -2.5 C 74453 1");
}

TEST_F(FormaPagamentoTest, AFailedOccurrenceDeletionIsReportedAndLeavesTitlesAndListAsTheyWere) {
    ui::ScriptedDialogs dialogos;
    TelaAcertoFp t;
    // The trigger refuses the deletion of this one occurrence inside the database, so the failure
    // comes while the work is under way and not from a check on the screen.
    admin().execute("create or replace function orbek_pec.teste_recusa_ocorrencia() returns trigger language plpgsql as"
                    " $$ begin if old.id_ocorrencia_acerto = 74456 then raise exception 'ocorrencia presa'; end if;"
                    " return old; end $$");
    admin().execute("create trigger teste_recusa_ocorrencia before delete on orbek_pec.ocorrencia_acerto"
                    " for each row execute function orbek_pec.teste_recusa_ocorrencia()");
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        dialogos.answer(ui::mrYes);
        EXPECT_ANY_THROW(itens.SpeedButton11->Click());
        // Read again from the database: the occurrence and the note's line are still there.
        EXPECT_EQ(itens.Q_OcorrenciaAcerto.RecordCount(), 1);
        // No deletion may remain in the cache, or a later save of the screen would try it again.
        EXPECT_FALSE(itens.Q_OcorrenciaAcerto.UpdatesPending());
        EXPECT_TRUE(itens.Q_FormaPagamento.Locate("ID_ACERTO_FORMA_PAGAMENTO", db::Value(74457.0)));
    });
    // The trigger would outlast this test and block the deletions in the others, so it is dropped
    // before the remaining checks.
    admin().execute("drop trigger teste_recusa_ocorrencia on orbek_pec.ocorrencia_acerto");
    // The titles deleted before the failure came back with the rollback.
    EXPECT_EQ(textoFat("select count(*) from orbek_fin.titulo_pagar where sequencial_titulo_pagar in (74454, 74455)"
                       " and sequencial_nota_entrada = 74453"),
              "2");
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.ocorrencia_acerto where id_acerto = 74451"), "1");
}

TEST_F(FormaPagamentoTest, ABlankNewOccurrenceVanishesWithoutAWord) {
    ui::ScriptedDialogs dialogos;
    TelaAcertoFp t;
    t.naTela([&](TF_ItemFaturamentoDetalhe& itens) {
        itens.SpeedButton10->Click();
        ASSERT_EQ(itens.Q_OcorrenciaAcerto.State(), db::DataSetState::Insert);
        // This is the discard case of the blank-field rule: the post is stopped by a silent abort
        // and the row is dropped, so the dataset returns to browsing instead of staying in insert
        // as after a refusal.
        EXPECT_THROW(itens.Q_OcorrenciaAcerto.Post(), SilentAbort);
        EXPECT_EQ(itens.Q_OcorrenciaAcerto.State(), db::DataSetState::Browse);
        EXPECT_TRUE(dialogos.texts().isEmpty());
    });
    EXPECT_EQ(textoFat("select count(*) from orbek_pec.ocorrencia_acerto where id_acerto = 74451"), "1");
}
