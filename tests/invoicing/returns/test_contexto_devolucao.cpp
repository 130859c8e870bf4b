// The returns screen's context as the receivables read it through libBrevok's neighbour screens:
// closed while no returns screen is registered, the chosen return and what the wizard writes back
// while one is, and the give-back of returned items. No database: the context holds values.
#include "invoicing/returns/contexto_devolucao.h"
#include "libs/telas_vizinhas_brevok.h"
#include "receivables/instrucao_titulo_regras.h"
#include "receivables/telas_vizinhas_receber.h"

#include <gtest/gtest.h>

namespace orbek::test {
namespace {

// Registers the returns screen and the neighbour screens for one case.
struct TelaDevolucaoAberta {
    explicit TelaDevolucaoAberta(ContextoDevolucao& c) {
        RegistraDevolucaoMercadoria(&c);
        RegistraTelasVizinhas(&telas);
    }
    ~TelaDevolucaoAberta() {
        RegistraTelasVizinhas(nullptr);
        RegistraDevolucaoMercadoria(nullptr);
    }
    TelasVizinhasBrevok telas;
};

ContextoDevolucaoValores integral() {
    ContextoDevolucaoValores c;
    c.tipo = 1;  // Refaturamento
    c.extensao = 1;
    c.quebra_peso = true;
    c.empresa = 156;
    c.sequencial_pedido = 15601;
    c.sequencial_nota_saida = 156001;
    c.codigo_cliente = 9;
    c.composicao = "C";
    c.codigo_instrucao_integral = 45;
    c.sql_titulo_aberto = "select 1";
    c.totais = {120.5, 10, 300, 4.25, 2.5};
    c.itens = {{1, "U", 3, 3, 0, 12, "", 0, 0, 12.5}, {2, "P", 40.5, 2, 1, 20, "CX", 2, 810, 21}};
    return c;
}

TEST(ContextoDevolucao, WithoutAReturnsScreenTheReturnModeSeesNone) {
    TelasVizinhasBrevok telas;
    RegistraTelasVizinhas(&telas);
    EXPECT_EQ(F_DevolucaoMercadoria(), nullptr);
    EXPECT_FALSE(TelasVizinhas().DevolucaoMercadoria().has_value());
    EXPECT_EQ(TelasVizinhas().SqlTituloAbertoDevolucao(), "");
    RegistraTelasVizinhas(nullptr);
}

TEST(ContextoDevolucao, TheReturnModeReadsTheChosenReturnAndTheIdWrittenBackAtEachUse) {
    ContextoDevolucaoValores c = integral();
    TelaDevolucaoAberta aberta(c);
    auto e = TelasVizinhas().DevolucaoMercadoria();
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Tipo, 1);
    EXPECT_EQ(e->Extensao, 1);
    EXPECT_TRUE(e->QuebraPeso);
    EXPECT_DOUBLE_EQ(e->SequencialPedido, 15601);
    EXPECT_DOUBLE_EQ(e->IdDevolucaoPedido, 0);
    EXPECT_EQ(e->Composicao, "C");
    EXPECT_DOUBLE_EQ(e->TotalDesconto, 120.5);
    EXPECT_DOUBLE_EQ(e->TotalDesconto2, 10);
    EXPECT_DOUBLE_EQ(e->TotalGeral, 300);
    EXPECT_DOUBLE_EQ(e->TotalValorIcmsSt, 4.25);
    EXPECT_DOUBLE_EQ(e->DescontoSobrepreco, 2.5);
    EXPECT_DOUBLE_EQ(e->CodigoInstrucaoIntegral, 45);
    EXPECT_EQ(TelasVizinhas().SqlTituloAbertoDevolucao(), "select 1");
    EXPECT_TRUE(ConfereFechamentoDevolucao(*e));

    // The wizard writes the return it created and its outcome back; the next read sees them.
    c.setIdDevolucaoPedido(777);
    c.setAssistenteAberto(true);
    c.setConcluido(true);
    EXPECT_DOUBLE_EQ(TelasVizinhas().DevolucaoMercadoria()->IdDevolucaoPedido, 777);
    EXPECT_TRUE(c.AssistenteAberto());
    EXPECT_TRUE(c.Concluido());

    // A grouped order has no closing check.
    c.pedido_agrupado = 1;
    EXPECT_FALSE(ConfereFechamentoDevolucao(*TelasVizinhas().DevolucaoMercadoria()));
}

TEST(ContextoDevolucao, GivingItemsBackEmptiesTheWorkListAndIgnoresARowThatIsNotThere) {
    ContextoDevolucaoValores c = integral();
    c.DevolveItem(5);
    ASSERT_EQ(c.Itens().size(), 2u);
    c.DevolveItem(0);
    ASSERT_EQ(c.Itens().size(), 1u);
    EXPECT_DOUBLE_EQ(c.Itens()[0].SequencialProduto, 2);
    EXPECT_EQ(c.Itens()[0].UnidadeMedidaFaturamento, "CX");
    // The wizard's cancel loop gives back the current row until the list is empty.
    while (!c.Itens().empty()) c.DevolveItem(0);
    EXPECT_TRUE(c.Itens().empty());
}

TEST(ContextoDevolucao, ClosingTheReturnsScreenClosesTheReturnMode) {
    ContextoDevolucaoValores c = integral();
    {
        TelaDevolucaoAberta aberta(c);
        EXPECT_EQ(F_DevolucaoMercadoria(), &c);
    }
    EXPECT_EQ(F_DevolucaoMercadoria(), nullptr);
    EXPECT_FALSE(TelasVizinhas().DevolucaoMercadoria().has_value());
}

} // namespace
} // namespace orbek::test
