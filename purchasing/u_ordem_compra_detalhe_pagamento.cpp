// Payment terms of the order on the detail screen. Hooks until they are built: the query stays
// closed and the recalculations do nothing.
#include "purchasing/u_ordem_compra_detalhe.h"

namespace orbek {

void TF_OrdemCompraDetalhe::InicializaPagamento() {}
void TF_OrdemCompraDetalhe::AbreFormaPagamento() {}
void TF_OrdemCompraDetalhe::AtualizaParcela() {}
void TF_OrdemCompraDetalhe::AtualizaParcelas(bool) {}

} // namespace orbek
