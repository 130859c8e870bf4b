#pragma once
// The settlement webhook: a closed (or reopened) settlement posted to the integration console's
// webhook service as the document "AcertoPecuarista" of the API "MarvolenWebhooks", with its
// values, payment-form lines, fiscal documents and their items. Closing posts "insert", reopening
// "delete", both by POST. Nothing is read or posted unless the console configures that resource.
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"

#include <string>

namespace orbek {

extern const char* const kRecursoAcertoPecuarista;  // "AcertoPecuarista"

// The settlement's document queries on the shared connection ("Data_Base"); each names its
// columns as the JSON keys.
class TAcertoPecuarista {
public:
    TAcertoPecuarista();

    db::Query TDadosAcerto;           // the settlement (one row), by ID_ACERTO
    db::Query TFormaPagamentoAcerto;  // its payment-form lines, by ID_ACERTO
    db::Query TDocumentoAcerto;       // its fiscal documents, by ID_ACERTO
    db::Query TItemDocumentoAcerto;   // the items of one electronic note, by ID_NOTA_FISCAL

    // HTTP settings of the post; by default the process-wide ones.
    net::Settings Http;

    // Posts the settlement: "OK" when the resource is not configured, else the console's status
    // (AJsonRetorno "N") or reply, or the text of the failure that stopped the post.
    std::string Post_AcertoPecuarista(const std::string& AId_Acerto, const std::string& AOperacao,
                                      const std::string& AJsonRetorno);
};

}  // namespace orbek
