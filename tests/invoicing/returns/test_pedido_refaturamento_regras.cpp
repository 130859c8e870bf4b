// The re-invoicing order's rules that need no database: the numbering sequence, the item limit
// and the refusal texts.
#include "invoicing/returns/pedido_refaturamento_regras.h"

#include <gtest/gtest.h>

namespace orbek::test {
namespace {

// Each test passes literal values to free functions and compares what they return, so there is no
// fixture, no shared state and no required order. The texts are compared whole, with their \r
// breaks and odd spaces, so a change of one character fails here.
TEST(PedidoRefaturamentoRegras, ACompanyWithoutItsOwnSequenceNumbersFromTheCommonOne) {
    EXPECT_EQ(SequenciaPedido(std::nullopt), "Orbek_Ven.SQ_Pedido");
    // An empty name counts as no sequence, just like nullopt; a name that is present comes back
    // with its case unchanged.
    EXPECT_EQ(SequenciaPedido(std::string()), "Orbek_Ven.SQ_Pedido");
    EXPECT_EQ(SequenciaPedido(std::string("orbek_ven.sq_pedido_156")), "orbek_ven.sq_pedido_156");
}

// The count is of items already stored, before the one being posted, so with a positive limit the
// refusal starts at gravados == limite. A null, zero or negative limit means no limit: 500 items
// against 0 still pass.
TEST(PedidoRefaturamentoRegras, TheItemLimitRefusesOnlyWhenTheItemPostedWouldPassIt) {
    struct Caso {
        int gravados;
        std::optional<int> limite;
        bool excedido;
    };
    const Caso casos[] = {
        {0, std::nullopt, false}, {500, 0, false}, {500, -1, false},
        {2, 3, false},  // the third item reaches the limit
        {3, 3, true},   // a fourth would pass it
        {0, 1, false},  {1, 1, true},
    };
    // The cases share one assertion line, so the pair is printed to tell which one failed.
    for (const Caso& c : casos)
        EXPECT_EQ(LimiteItensExcedido(c.gravados, c.limite), c.excedido)
            << c.gravados << " / " << (c.limite ? std::to_string(*c.limite) : "none");
}

TEST(PedidoRefaturamentoRegras, TheFloorPriceIsWrittenInBrazilianForm) {
    EXPECT_EQ(MensagemValorMinimo(12.5), "Valor unitário não pode ser menor que 12,50 !");
    // Rounded to two decimals, with a decimal comma and no thousands separator.
    EXPECT_EQ(MensagemValorMinimo(1234.567), "Valor unitário não pode ser menor que 1234,57 !");
    EXPECT_EQ(MensagemValorMinimo(0), "Valor unitário não pode ser menor que 0,00 !");
}

TEST(PedidoRefaturamentoRegras, TheSalesTeamRegionAndCategoryTextsAreTheSystemsOwn) {
    EXPECT_EQ(MensagemEquipeVendaInvalida("VENDAS_1"),
              "O usuário \"VENDAS_1\" não possui permissão de cadastro de pedidos\r"
              "na Equipe de Venda informada ou a equipe de venda não existe.\r\r"
              "Informe uma Equipe de Venda válida!");
    EXPECT_EQ(MensagemSemEquipeVenda("VENDAS_1"),
              "O usuário \"VENDAS_1\" não possui permissão de cadastro de pedidos\r"
              "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários.");
    // Unlike the two texts above, this one has a space before its first \r.
    EXPECT_EQ(MensagemVariasEquipesVenda("VENDAS_1"),
              "O usuário \"VENDAS_1\" possui permissão de cadastro de pedidos \r"
              "em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar.");
    EXPECT_EQ(MensagemClienteSemRegiao(),
              " Este cliente não tem uma região de venda cadastrada.\r"
              " Cadastre uma região para o cliente ou informe uma região \r"
              " na tela de seleção de pedidos.");
    EXPECT_EQ(*MensagemCategoriaInvalida(0),
              "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!");
    EXPECT_EQ(*MensagemCategoriaInvalida(1),
              "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!");
    // Codes 2 and 3 share one text, so the literal check on 3 covers both.
    EXPECT_EQ(*MensagemCategoriaInvalida(2), *MensagemCategoriaInvalida(3));
    EXPECT_EQ(*MensagemCategoriaInvalida(3),
              "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!");
    // Code 4 gives an empty optional, so a caller must test the result before dereferencing it.
    EXPECT_FALSE(MensagemCategoriaInvalida(4).has_value());
}

} // namespace
} // namespace orbek::test
