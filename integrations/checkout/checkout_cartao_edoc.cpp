#include "integrations/checkout/checkout_cartao_edoc.h"

#include "edoc/nfe/pos_envio_nfe.h"
#include "integrations/checkout/cielo_api_checkout.h"

namespace orbek::checkout {

void RegistraCheckoutCartaoEDoc() {
    // One module per call: each operation runs on a connection of its own and never raises.
    CheckoutCartao c;
    c.consultarPagamento = [](const std::string& pedido, std::string& json) {
        TCieloCheckout checkout;
        return checkout.ConsultarPagamentoCheckoutOrderNumber(pedido, json);
    };
    c.capturarTransacao = [](const std::string& pedido, std::string& json) {
        TCieloCheckout checkout;
        return checkout.CapturarTransacao(pedido, json);
    };
    RegistraCheckoutCartao(std::move(c));
}

}  // namespace orbek::checkout
