// The settlement record's document checks before its documents are printed or sent.
#include "settlement/u_faturamento_detalhe.h"

#include "platform/db/errors.h"

namespace orbek {

void TF_FaturamentoDetalhe::validaDocumentos() {
    // Hook: the document checks come with the closing of a settlement; until then nothing is
    // printed or sent unchecked.
    throw Refusal("A verificação dos documentos do Acerto ainda não está disponível nesta versão.",
                  Refusal::Kind::Information);
}

} // namespace orbek
