#pragma once
// The row sources of the NF-e TXT run, as the form TF_NFe holds them: per note kind the list
// query (one requested note), the note query (the notes under IN-list key 1, one row per note,
// columns named after the NF-e tags, every value already text in its final format) and the item
// query; the shared queries of the observation text, the producer-note total, the payment
// breakdown and the duplicates.
#include <string>

namespace orbek {

struct ConsultasTipoNFeTXT {
    const char* lista;        // :NOTA -> CHAVE, NUMERO, SERIE, DESTINATARIO
    const char* nota;         // the notes under IN-list key 1, by note number
    const char* itens;        // :SEQUENCIAL_NOTA
    const char* referencias;  // :SEQUENCIAL_NOTA; null for kinds without references
};

// The queries of a kind; null for a kind this run does not write.
const ConsultasTipoNFeTXT* consultasTipoNFeTXT(const std::string& Tpnf);

extern const char* const kSqlInfCplNFeTXT;    // :SEQUENCIAL_NOTA, :CODIGO_EMPRESA, :TPNF -> OBSERVACAO
extern const char* const kSqlTotalNFPNFeTXT;  // :ID_ORDEM_COMPRA_GADO, :ID_PROPRIEDADE_RURAL, :SEQUENCIAL_NOTA -> NFP_VALOR_TOTAL
extern const char* const kSqlNPRNFeTXT;       // :ID_ACERTO -> NPR
extern const char* const kSqlTituloNFeTXT;    // :NFAT, :SEQUENCIAL_NOTA -> NFAT, VORIG, VDESC, VLIQ, NDUP, DVENC, VDUP

} // namespace orbek
