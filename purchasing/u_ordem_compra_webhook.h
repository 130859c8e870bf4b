#pragma once
// The purchase-order webhook: the approved order (header, payment terms, items) posted to the
// integration console's webhook service as the document "OrdemCompraAnimais" of the API
// "MarvolenWebhooks", with "insert" on approval and "delete" when the approval is undone (always
// by POST). Nothing is posted unless the console configures that resource.
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"

#include <stdexcept>
#include <string>

namespace orbek {

extern const char* const kApiWebhooks;        // "MarvolenWebhooks"
extern const char* const kRecursoOrdemCompra;  // "OrdemCompraAnimais"

// The failure of the webhook as the buyer sees it ("Erro ao comunicar com o WebHooks " + CR + why).
class EWebhookOrdemCompra : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The order's document queries on the shared connection ("Data_Base"); each takes
// ID_ORDEM_COMPRA_GADO and names its columns as the JSON keys.
class TOrdemCompraAnimais {
public:
    TOrdemCompraAnimais();

    db::Query TDadosOrdemCompraAnimais;           // the header (one row)
    db::Query TFormaPagamentoOrdemCompraAnimais;  // payment terms
    db::Query TItemOrdemCompraAnimal;             // items

    // HTTP settings of the post; by default the process-wide ones. Their total time limit bounds
    // how long an approval waits (with its transaction open) for the console.
    net::Settings Http;

    // Posts the order: "OK" when posted with status "OK" or when the resource is not configured,
    // else the failure's text.
    std::string Post_OrdemCompraAnimais(const std::string& AId_OrdemCompraAnimais, const std::string& AOperacao,
                                        const std::string& AJsonRetorno);

    // The envelope of an order whose queries are open: documento, operacao, id_integracao, dados.
    net::Json Envelope(const std::string& AId_OrdemCompraAnimais, const std::string& AOperacao);
};

// Posts the order when the resource is active; raises EWebhookOrdemCompra when the post fails.
void EnviaWebhookOrdemCompra(const std::string& id_ordem_compra, const std::string& operacao);

} // namespace orbek
