// The slaughter list's balance figures and a negotiation group's gross value.
#include "weighing/romaneio_abate_regras.h"

#include "tests/weighing/geracao_fixture.h"

#include <gtest/gtest.h>

using namespace orbek;
using namespace orbek::test::geracao;

// Checks the balance arithmetic on plain figures first, then the gross value by price unit, then
// the database read that fills the same BalancoLote. CalculaBalancoLote and ValorBrutoNegociacao
// need no database; LeBalancoLote does, and its result goes back into CalculaBalancoLote. The
// stored case clears its batch's weighings before and after, as its sums take in the batch's rows.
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
    // The loss compares the gross weights, 10000 - 9800 = 200, and leaves the 300 kg discount out.
    // Per head it is 200 / 20 = 10, and as a share 200 / 10000 = 2 %.
    EXPECT_DOUBLE_EQ(f.quebra, 200);
    EXPECT_DOUBLE_EQ(f.mediaFazenda, 485);
    EXPECT_DOUBLE_EQ(f.mediaAbate, 260);
    EXPECT_DOUBLE_EQ(f.quebraCabeca, 10);
    EXPECT_EQ(f.percentualQuebra, "2 %");
    // 5200 / 9700 = 53,61 %, rounded to two decimals. The next yield takes the carcass weight
    // without rendering heads, 4850 / 9700, and drops the empty decimals.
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
    // 300 kg are 300 / 15 = 20 arrobas, so 20 * 1500 = 30000; an empty unit also prices by arroba.
    EXPECT_DOUBLE_EQ(ValorBrutoNegociacao(300, 1500, "A"), 30000);
    EXPECT_DOUBLE_EQ(ValorBrutoNegociacao(300, 1500, ""), 30000);
}

TEST(RomaneioAbate, StoredBalanceOfABatch) {
    db::Database& b = bancoGer();
    b.execute("delete from orbek_pec.carcaca_pesagem where id_lote_abate = $1", {kLoteGer});
    b.execute("delete from orbek_pec.pesagem_balancao where id_lote_abate = $1", {kLoteGer});
    b.execute("update orbek_pec.lote_abate set peso_fazenda = null where id_lote_abate = $1", {kLoteGer});
    b.execute("insert into orbek_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto, graxaria) values "
              "(97301, 'Graxaria G', 0, 1) on conflict do nothing");
    // A head with its second half missing counts its first; a rendering head counts apart.
    b.execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, peso1, peso2, "
              "id_tipificacao_gado) values (979001, $1, 150, null, 54), (979002, $1, 100, 100, 97301)",
              {kLoteGer});
    b.execute("insert into orbek_pec.pesagem_balancao (id_pesagem_balancao, id_lote_abate, peso_bruto, peso_liquido) "
              "values (979001, $1, 600, 500), (979002, $1, 100, 90)",
              {kLoteGer});
    const BalancoLote l = LeBalancoLote(b, kLoteGer);
    EXPECT_DOUBLE_EQ(l.pesoFazenda, 0);
    EXPECT_DOUBLE_EQ(l.brutoFrigorifico, 700);
    EXPECT_DOUBLE_EQ(l.liquidoFrigorifico, 590);
    // 150 + (100 + 100) = 350; without the rendering head, typification 97301, 150 remain.
    EXPECT_DOUBLE_EQ(l.pesoCarcaca, 350);
    EXPECT_DOUBLE_EQ(l.pesoCarcacaSemGraxaria, 150);
    EXPECT_EQ(CalculaBalancoLote(l).percentualQuebra, "0 %");
    b.execute("delete from orbek_pec.carcaca_pesagem where id_lote_abate = $1", {kLoteGer});
    b.execute("delete from orbek_pec.pesagem_balancao where id_lote_abate = $1", {kLoteGer});
}
