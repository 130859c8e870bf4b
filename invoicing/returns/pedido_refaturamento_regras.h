#pragma once
// Rules of the order that re-invoices a return that need no database: the numbering sequence's
// name, the item limit and the texts of the order's checks.
#include <optional>
#include <string>

namespace orbek {

// The sequence that numbers the company's orders: its parameters' sq_pedido, "Orbek_Ven.SQ_Pedido"
// when none is set.
std::string SequenciaPedido(const std::optional<std::string>& SqPedido);

// True when one more item would pass LIMITE_ITENS_PEDIDO (0 or none: no limit).
bool LimiteItensExcedido(int ItensGravados, const std::optional<int>& Limite);

// The sales-team refusals for the session user (shown between double quotes).
std::string MensagemEquipeVendaInvalida(const std::string& Usuario);
std::string MensagemSemEquipeVenda(const std::string& Usuario);
std::string MensagemVariasEquipesVenda(const std::string& Usuario);
// The client has no sales region.
std::string MensagemClienteSemRegiao();
// The category refusal by FILTRO_CATEGORIA_PEDIDO (0 agent, 1 client, 2 and 3 either); none for
// any other value (no category check is defined for it).
std::optional<std::string> MensagemCategoriaInvalida(int FiltroCategoria);
// The floor price refusal, the price in Brazilian form with two decimals ("12,50").
std::string MensagemValorMinimo(double ValorMinimo);

} // namespace orbek
