// The slaughter list's balance figures and a negotiation group's gross value.
#include "weighing/romaneio_abate_regras.h"

#include <gtest/gtest.h>

using namespace orbek;

TEST(RomaneioAbate, BalanceFiguresAndALotWithoutFarmWeight) {
    BalancoLote b;
    b.pesoFazenda = 10000;
    b.descontoKg = 300;
    b.brutoFrigorifico = 9800;
    b.liquidoFrigorifico = 9700;
    b.pesoCarcaca = 5200;
    b.pesoCarcacaSemGraxaria = 4850;
    b.cabecas = 20;
    FigurasBalanco f = CalculaBalancoLote(b);
    EXPECT_DOUBLE_EQ(f.liquidoFazenda, 9700);
    EXPECT_DOUBLE_EQ(f.quebra, 200);
    EXPECT_DOUBLE_EQ(f.mediaFazenda, 485);
    EXPECT_DOUBLE_EQ(f.mediaAbate, 260);
    EXPECT_DOUBLE_EQ(f.quebraCabeca, 10);
    EXPECT_EQ(f.percentualQuebra, "2 %");
    EXPECT_EQ(f.rendimentoFazenda, "53,61 %");
    EXPECT_EQ(f.rendimentoFrigorifico, "50 %");

    // No farm weight: no loss, "0 %" instead of a division by zero; no heads: averages 0.
    b.pesoFazenda = 0;
    b.descontoKg = 0;
    b.cabecas = 0;
    f = CalculaBalancoLote(b);
    EXPECT_DOUBLE_EQ(f.quebra, 0);
    EXPECT_EQ(f.percentualQuebra, "0 %");
    EXPECT_EQ(f.rendimentoFazenda, "0 %");
    EXPECT_DOUBLE_EQ(f.mediaAbate, 0);
}

TEST(RomaneioAbate, KgPricesByKiloOthersByArroba) {
    EXPECT_DOUBLE_EQ(ValorBrutoNegociacao(20, 1500, "KG"), 30000);
    EXPECT_DOUBLE_EQ(ValorBrutoNegociacao(300, 1500, "A"), 30000);
    EXPECT_DOUBLE_EQ(ValorBrutoNegociacao(300, 1500, ""), 30000);
}
