// The settlement rules without a screen: the receipt recompute, the defaults of a work row, the
// account checks and the settlement-type letters.
#include "receivables/recebimento_regras.h"

#include <gtest/gtest.h>

using namespace orbek;

// The flag picks the direction. With true the net follows from the gross: 1000 + 20 - 50 = 970.
// With false the gross follows from the net by the inverse: 970 - 20 + 50 = 1000.
TEST(SettlementRules, GrossAndNetRecomputeEachOther) {
    ValoresRecebimento v;
    v.Bruto = 1000.00;
    v.Acrescimo1 = 20.00;
    v.Desconto1 = 50.00;
    AtualizaValorRecebimento(v, true);
    EXPECT_DOUBLE_EQ(v.Liquido, 970.00);
    ValoresRecebimento w;
    w.Liquido = 970.00;
    w.Acrescimo1 = 20.00;
    w.Desconto1 = 50.00;
    AtualizaValorRecebimento(w, false);
    EXPECT_DOUBLE_EQ(w.Bruto, 1000.00);
    // All four parts count, and the result is kept to the cent.
    ValoresRecebimento x{0.1, 0, 0.2, 0.3, 0.05, 0.05};
    // 0.1 + 0.2 + 0.3 - 0.05 - 0.05 is 0.5 on paper, but binary addition can leave a tail, hence
    // the rounding.
    AtualizaValorRecebimento(x, true);
    EXPECT_DOUBLE_EQ(x.Liquido, 0.5);
}

TEST(SettlementRules, WorkRowDefaultsFollowDueDateDiscountDateAndFlags) {
    const db::DateTime base = db::DateTime::fromDate(2026, 12, 18);
    // The flags route each amount to its part: penalty to addition 1, daily interest to addition
    // 2, dated discount to discount 1 and rebate to discount 2.
    ParametrosRecebimento todos;
    todos.Acrescimo1Multa = todos.Acrescimo2Mora = true;
    todos.Desconto1DescontoAte = todos.Desconto2Abatimento = true;
    struct Caso {
        const char* nome;
        double diasAtraso;
        std::optional<db::DateTime> dataDesconto;
        double a1, a2, d1, d2;
    };
    // Additions need at least one day overdue. The discount is 2% of the open 1000, so 20.00 (the
    // updated 1020 would give 20.40), and holds up to and including the discount date. The rebate
    // of 7.50 depends on neither date.
    const Caso casos[] = {
        {"not overdue, discount date ahead", 0, base + 5, 0, 0, 20.00, 7.50},
        {"overdue, discount date passed", 3, base - 1, 16.00, 4.00, 0, 7.50},
        {"overdue, discount on the base date", 1, base, 16.00, 4.00, 20.00, 7.50},
        {"no discount date", 0, std::nullopt, 0, 0, 0, 7.50},
    };
    for (const Caso& c : casos) {
        TituloPendenteRecebimento t;
        t.ValorAberto = 1000;
        t.ValorAtualizado = 1020;
        t.ValorMulta = 16;
        t.ValorMora = 4;
        t.DiasAtraso = c.diasAtraso;
        t.DataDesconto = c.dataDesconto;
        t.DescontoPercentual = 2;
        t.Abatimento = 7.50;
        const ValoresRecebimento v = ValoresPadraoRecebimento(t, todos, base);
        EXPECT_DOUBLE_EQ(v.Bruto, 1000) << c.nome;
        // The net stays the database's updated value until the receipt detail recomputes it.
        EXPECT_DOUBLE_EQ(v.Liquido, 1020) << c.nome;
        EXPECT_DOUBLE_EQ(v.Acrescimo1, c.a1) << c.nome;
        EXPECT_DOUBLE_EQ(v.Acrescimo2, c.a2) << c.nome;
        EXPECT_DOUBLE_EQ(v.Desconto1, c.d1) << c.nome;
        EXPECT_DOUBLE_EQ(v.Desconto2, c.d2) << c.nome;
    }
    // Without flags nothing goes anywhere, overdue or not.
    TituloPendenteRecebimento t;
    t.ValorAberto = 500;
    t.ValorMulta = 10;
    t.DiasAtraso = 9;
    t.Abatimento = 3;
    t.DataDesconto = base + 1;
    t.DescontoPercentual = 5;
    // This title is nine days late and still within its discount date, so only the cleared flags
    // can keep the parts at zero.
    const ValoresRecebimento v = ValoresPadraoRecebimento(t, ParametrosRecebimento{}, base);
    EXPECT_EQ(v.Acrescimo1 + v.Acrescimo2 + v.Desconto1 + v.Desconto2, 0);
}

// The accounts are listed as addition 1, addition 2, discount 1, discount 2, and the first part
// above zero without an account gives the message. Parts at zero need none.
TEST(SettlementRules, AnAmountAboveZeroNeedsItsAccountInOrder) {
    ValoresRecebimento v;
    EXPECT_EQ(FaltaContaRecebimento(v, {"", "", "", ""}), "");
    v.Desconto2 = 1;
    v.Acrescimo2 = 1;
    EXPECT_EQ(FaltaContaRecebimento(v, {"", "", "", ""}), "Falta Conta Acréscimo 2 !");
    // A single space counts as no account.
    EXPECT_EQ(FaltaContaRecebimento(v, {"", "310201", "", " "}), "Falta Conta Desconto 2 !");
    // One cent is enough to require the account, and addition 1 is reported ahead of the discount
    // that also lacked one before.
    v.Acrescimo1 = 0.01;
    EXPECT_EQ(FaltaContaRecebimento(v, {"", "310201", "", "410302"}), "Falta Conta Acréscimo 1 !");
    v = {};
    v.Desconto1 = 5;
    EXPECT_EQ(FaltaContaRecebimento(v, {"1", "1", "", "1"}), "Falta Conta Desconto 1 !");
}

TEST(SettlementRules, LettersChooseTheRoad) {
    // D, F and N share the one-title road. Invalido and Nenhum are kept apart: "O" is a letter
    // that is not settled here, an empty text is no letter at all.
    const std::pair<const char*, CaminhoBaixa> casos[] = {
        {"D", CaminhoBaixa::UmTitulo}, {"F", CaminhoBaixa::UmTitulo}, {"N", CaminhoBaixa::UmTitulo},
        {"B", CaminhoBaixa::Banco},    {"C", CaminhoBaixa::Cheque},   {"V", CaminhoBaixa::Conversao},
        {"O", CaminhoBaixa::Invalido}, {"", CaminhoBaixa::Nenhum}};
    for (const auto& [letra, caminho] : casos) EXPECT_EQ(CaminhoTipoBaixa(letra), caminho) << letra;
    EXPECT_TRUE(VariosTitulosBaixa(CaminhoBaixa::Banco));
    EXPECT_FALSE(VariosTitulosBaixa(CaminhoBaixa::UmTitulo));
    EXPECT_EQ(NomeLetraBaixa("D"), "A Vista");
    EXPECT_EQ(MensagemTipoBaixaNaoPermitido(),
              "Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', "
              "'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'.");
    // The amounts may differ in how they were added up, but not by a cent.
    EXPECT_TRUE(MesmoValorRecebimento(350.5, 100.0 + 250.5));
    EXPECT_FALSE(MesmoValorRecebimento(350.5, 350.51));
}
