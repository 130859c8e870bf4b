#pragma once
// The stock-reclassification webhook: a document (a cutting table's production orders, a received
// note, a loading list or a deboning table) and its pairs of origin and destination product posted
// to the integration console's webhook service as the document "Reclassificacao" of the API
// "MarvolenWebhooks", always by POST. Nothing is posted unless the console configures the resource.
#include "platform/db/db.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"

#include <string>

namespace orbek::webhooks {

extern const char* const kRecursoReclassificacao;  // "Reclassificacao"
// "Não foi encontrado o item para a Reclassificacao informada: " (the id follows).
extern const char* const kMsgSemItemReclassificacao;

// The two queries on the shared connection ("Data_Base"), both with ID_RECLASSIFICACAO (a number)
// and TIPO ("OP", "NF", "FAT", "EP"): each source is one branch of a union guarded by its type.
class TReclassificacao {
public:
    TReclassificacao();

    db::Query Documento;              // "TReclassificacao": codigo_empresa, data, documento
    db::Query TItemReclassificacao;   // the pairs whose origin and destination differ

    // HTTP settings of the post; by default the process-wide ones.
    net::Settings Http;

    // "OK" when posted with the console's status "OK", when the document does not exist or the
    // resource is not configured; otherwise the failure's text. Never raises.
    std::string Post_Reclassificacao(const std::string& AId_Reclassificacao, const std::string& AOperacao,
                                     const std::string& ATipoReclassificacao, const std::string& AJsonRetorno);

    // The envelope of a document whose queries are open: the first document row as "dados" with all
    // item rows as its "itens".
    net::Json Envelope(const std::string& AId_Reclassificacao, const std::string& AOperacao);
};

// Registers the post above as the electronic-document manager's reclassification hand-off.
void RegistraWebhookReclassificacao();

}  // namespace orbek::webhooks
