// The rules without a screen of an order's totals, live-weight figures, cash-authority buttons,
// cash window start, payment days and negotiated prices above the table.
#include "purchasing/ordem_compra_negociacao_regras.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orbek;

namespace {

// An item of `cabecas` heads at a reference price per head; weight and unit value 0 unless given.
ItemTotais itemPauta(double cabecas, std::optional<double> lista, std::optional<double> proprio,
                     std::optional<double> desconto, std::optional<double> icms, std::optional<double> funrural) {
    // An empty optional is not the same as 0 here. A missing discount gives no ICMS at all, while
    // a discount of 0 gives the full rate, so the cases below pass std::nullopt and 0 on purpose.
    ItemTotais i;
    i.quantidade = cabecas;
    i.valorPautaLista = lista;
    i.valorPautaItem = proprio;
    i.descontoIcms = desconto;
    i.aliquotaIcms = icms;
    i.aliquotaFunrural = funrural;
    return i;
}

}  // namespace

TEST(TotaisOrdem, ReferencePriceIcmsAndFunruralByGroup) {
    struct Caso {
        const char* nome;
        std::vector<ItemTotais> itens;
        double pauta, icms, funrural, cabecas;
    };
    // The discount is the share of the tax that remains, not the share taken off: 10 × 1000 =
    // 10000, 12 % of it is 1200, and 40 % of that is 480. The list price wins over the item's own
    // price when both are given (1000, not 900), and Funrural is taken on whichever price was
    // used, so 8000 × 1,5 % = 120. Heads count even when an item has no price.
    const std::vector<Caso> casos = {
        {"no items", {}, 0, 0, 0, 0},
        {"ICMS 12 % with DESCONTO_ICMS 40", {itemPauta(10, 1000, std::nullopt, 40, 12, 1.5)}, 10000, 480, 150, 10},
        {"DESCONTO_ICMS 0 takes the full rate", {itemPauta(10, 1000, std::nullopt, 0, 12, 1.5)}, 10000, 1200, 150, 10},
        {"no price-list row: own reference price, no ICMS", {itemPauta(10, std::nullopt, 800, std::nullopt, 12, 1.5)},
         8000, 0, 120, 10},
        {"neither list nor own price", {itemPauta(4, std::nullopt, std::nullopt, std::nullopt, 12, 1.5)}, 0, 0, 0, 4},
        {"state without a rate, property without Funrural", {itemPauta(10, 1000, 900, 40, std::nullopt, std::nullopt)},
         10000, 0, 0, 10},
        {"two groups each rounded to the cent",
         {itemPauta(3, 333.33, std::nullopt, 40, 12, 2.05), itemPauta(7, 111.11, std::nullopt, std::nullopt, 12, 2.05)},
         // 999,99 × 0,12 × 0,4 = 47,99952 → 48,00; Funrural 20,499795 + 15,944285 → 20,50 + 15,94
         1777.76, 48.00, 36.44, 10},
        {"a half cent goes up, as the database rounds", {itemPauta(1, 0.25, std::nullopt, 0, 10, 10)}, 0.25, 0.03, 0.03,
         1},
    };
    for (const Caso& c : casos) {
        const TotaisOrdem t = CalculaTotaisOrdem(c.itens);
        EXPECT_DOUBLE_EQ(t.valorPauta, c.pauta) << c.nome;
        EXPECT_DOUBLE_EQ(t.valorIcms, c.icms) << c.nome;
        EXPECT_DOUBLE_EQ(t.valorFunrural, c.funrural) << c.nome;
        EXPECT_DOUBLE_EQ(t.cabecas, c.cabecas) << c.nome;
    }
}

// Item a gives 10 × 18 × 300 = 54000 and item b gives 3 × 17,35 × 289,9 = 15089,295, rounded to
// 15089,30.
TEST(TotaisOrdem, ValueIsWeightTimesUnitValueTimesHeadsInCentsWhateverTheOrder) {
    ItemTotais a;
    a.quantidade = 10;
    a.pesoMedio = 18;
    a.valorArroba = 300;
    ItemTotais b;
    b.quantidade = 3;
    b.pesoMedio = 17.35;
    b.valorArroba = 289.9;  // 15 089,295: the half cent goes up, not to a binary neighbour
    const TotaisOrdem ab = CalculaTotaisOrdem({a, b});
    const TotaisOrdem ba = CalculaTotaisOrdem({b, a});
    EXPECT_DOUBLE_EQ(ab.valorTotal, 69089.30);
    // EXPECT_EQ compares the doubles exactly, without the small tolerance of EXPECT_DOUBLE_EQ, so
    // the order of the items may not change even the last bit of the sum.
    EXPECT_EQ(ab.valorTotal, ba.valorTotal);
    EXPECT_DOUBLE_EQ(CalculaTotaisOrdem({a}).valorTotal, 54000);
}

TEST(PesoVivo, OrderFigures) {
    struct Caso {
        const char* nome;
        double origem, rendimento, abate, cabecas, balancao;
        double real, viagem, sobra;
    };
    // Traced for the first case: real yield 6000 / 12000 = 50 %, travel loss (12000 − 11800) / 40
    // = 5 kg a head, surplus (12000 × 0,52 − 6000) / 40 = 6. With 52,47 the surplus is 296,4 / 40
    // = 7,41; cutting the yield to 52 would give 6 again. Zero heads must give zeros instead of a
    // division by zero, and a surplus may be negative: (4800 − 5000) / 30 = −6,67.
    const Caso casos[] = {
        {"yield 52 %", 12000, 52, 6000, 40, 11800, 50, 5, 6},
        {"the negotiated yield in full", 12000, 52.47, 6000, 40, 11800, 50, 5, 7.41},
        {"no weighing", 12000, 52, 0, 0, 11800, 0, 0, 0},
        {"no origin weight", 0, 52, 6000, 40, 0, 0, 0, -150},
        {"a loss per head", 10000, 48, 5000, 30, 10000, 50, 0, -6.67},
    };
    for (const Caso& c : casos) {
        const PesoVivoOrdem p = CalculaPesoVivoOrdem(c.origem, c.rendimento, c.abate, c.cabecas, c.balancao);
        EXPECT_DOUBLE_EQ(p.rendimentoReal, c.real) << c.nome;
        EXPECT_DOUBLE_EQ(p.quebraPesoViagemCb, c.viagem) << c.nome;
        EXPECT_DOUBLE_EQ(p.quebraSobraCb, c.sobra) << c.nome;
    }
}

TEST(PesoVivo, BatchRow) {
    struct Caso {
        double fazenda, desconto, abate;
        double liquido, rendimento;
    };
    // The yield is taken on the net weight: 12000 − 200 = 11800 and 6000 / 11800 = 50,85 %. With
    // no farm weight the net is 0, not −200, and a net of 0 gives a yield of 0 instead of a
    // division by zero.
    const Caso casos[] = {
        {12000, 0, 6000, 12000, 50},
        {12000, 200, 6000, 11800, 50.85},
        {0, 200, 6000, 0, 0},       // no farm weight
        {12000, 12000, 6000, 0, 0}, // nothing left after the discount
        {12000, 0, 0, 12000, 0},    // not weighed yet
        {8, 0, 1, 8, 12.5},         // 12,5 exactly
    };
    for (const Caso& c : casos) {
        const PesoVivoLote p = CalculaPesoVivoLote(c.fazenda, c.desconto, c.abate);
        EXPECT_DOUBLE_EQ(p.pesoFazendaLiquido, c.liquido) << c.fazenda << " " << c.desconto << " " << c.abate;
        EXPECT_DOUBLE_EQ(p.rendimento, c.rendimento) << c.fazenda << " " << c.desconto << " " << c.abate;
    }
}

TEST(AlcadaCompra, BatchButtons) {
    struct Caso {
        bool ativa, haLote;
        double quantidade;
        bool precos;
        const char* situacao;
        bool cancela, retorna, habilitados;
    };
    // The situation chooses which button shows, "A" for cancel and "C" for return. Heads or price
    // rows on the batch only disable the buttons and do not hide them.
    const Caso casos[] = {
        {false, true, 0, false, "A", false, false, false},
        {true, false, 0, false, "", false, false, false},
        {true, true, 0, false, "A", true, false, true},
        {true, true, 0, false, "C", false, true, true},
        {true, true, 5, false, "A", true, false, false},
        {true, true, 0, true, "C", false, true, false},
    };
    for (const Caso& c : casos) {
        const BotoesLoteAlcada b = RegraBotoesLoteAlcada(c.ativa, c.haLote, c.quantidade, c.precos, c.situacao);
        EXPECT_EQ(b.cancelaVisivel, c.cancela) << c.ativa << c.quantidade << c.precos << c.situacao;
        EXPECT_EQ(b.retornaVisivel, c.retorna) << c.ativa << c.quantidade << c.precos << c.situacao;
        EXPECT_EQ(b.habilitados, c.habilitados) << c.ativa << c.quantidade << c.precos << c.situacao;
    }
}

TEST(AlcadaCompra, CashWindowStartsOnTheDueDateElseTheSlaughterDate) {
    // The due date carries a time of 10:30 to show that the window starts at the beginning of that
    // day. With neither date the result is empty, not a default date.
    const db::Value vencimento(db::DateTime::fromParts(2031, 4, 14, 10, 30, 0));
    const db::Value abate(db::DateTime::fromDate(2031, 3, 15));
    EXPECT_EQ(InicioDisponibilidadeCaixa(vencimento, abate), db::DateTime::fromDate(2031, 4, 14));
    EXPECT_EQ(InicioDisponibilidadeCaixa(db::Value(), abate), db::DateTime::fromDate(2031, 3, 15));
    EXPECT_FALSE(InicioDisponibilidadeCaixa(db::Value(), db::Value()).has_value());
}

TEST(Negociacao, PaymentDaysAndPriceAboveTable) {
    const std::string msg = "Atenção! Prazo de pagamento precisa ser maior ou igual a 1 dia ";
    EXPECT_EQ(VerificaDiasPrazo(db::Value(0.0)), msg);
    EXPECT_EQ(VerificaDiasPrazo(db::Value(-3.0)), msg);
    // A null number of days is refused just like 0 or a negative one.
    EXPECT_EQ(VerificaDiasPrazo(db::Value()), msg);
    EXPECT_FALSE(VerificaDiasPrazo(db::Value(1.0)).has_value());

    // In binary 0,7 + 0,1 falls just below 0,8, so a plain comparison would report this price as
    // above the table.
    EXPECT_FALSE(PrecoNegociadoAcimaTabela(0.8, 0.7, 0.1));  // equal to table + tolerance at six decimals
    EXPECT_TRUE(PrecoNegociadoAcimaTabela(0.800001, 0.7, 0.1));
    EXPECT_FALSE(PrecoNegociadoAcimaTabela(300, 310, 0));
}
