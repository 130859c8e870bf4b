#pragma once
// The card checkout of sales orders: creates, updates, queries and deletes an order's payment
// link, queries the payment by link or by the card service's order number, and captures or voids
// the card transaction, keeping the order's card columns and its card-transaction history.
//
// Every operation takes the order's sequencial_pedido as text, returns "OK" or an error text and
// never raises; AJsonRetorno holds the service's last answer. Each one runs on a connection module
// of its own (TMarvolenCheckoutConn), whose writes commit at once, and refreshes the API row's
// bearer token first when it has expired.
#include "integrations/checkout/marvolen_checkout_api_conn.h"

#include <QDateTime>

#include <functional>
#include <string>

namespace orbek::checkout {

class TCieloCheckout {
public:
    TCieloCheckout();

    // HTTP settings of the requests (the connection's defaults otherwise).
    void setHttpSettings(const net::Settings& settings);

    std::string CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string AtualizarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);

    // The card service's status text as a code (1 pending ... 8 chargeback; 0 any other), ASCII
    // letters compared without case.
    static int RetornaStatusTransacao(const std::string& AStatus);
    // An amount as the checkout sends it: the value with that many decimals, without separators
    // (1234.5 with 2 gives "123450").
    static std::string SemSeparadores(double valor, int casas);

    // The order as the operations read it (TPedido).
    struct Pedido {
        double sequencialPedido = 0;
        std::string numeroPedido, idLink, orderNumberLink, situacao, cartaoSituacao;
        double tipoIntegracaoApi = 0, idIntegracaoApi = 0;
        std::string valorTotal, valorEnviado, valorTotalNota, peso, descricaoProdutos;
    };

private:
    struct Passo;
    std::string executa(const Passo& passo, const std::string& AIdPedido, std::string& AJsonRetorno);
    void ValidaToken(TMarvolenCheckoutConn& conn, const std::string& AIdApi, const std::string& AIdPedido);
    static bool LinkVigente(TMarvolenCheckoutConn& conn, double pedido);

    net::Settings httpSettings_;
    bool temHttp_ = false;
};

}  // namespace orbek::checkout
