// The settlement record's devolution notes.
#include "settlement/u_faturamento_detalhe.h"

#include "platform/db/errors.h"

namespace orbek {

void TF_FaturamentoDetalhe::GeraDevolucao() {
    // Hook: the devolution notes; no devolution line can be entered yet.
    throw Refusal("A geração das notas de devolução ainda não está disponível nesta versão.",
                  Refusal::Kind::Information);
}

} // namespace orbek
