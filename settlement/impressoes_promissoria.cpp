#include "settlement/impressoes_promissoria.h"

#include "platform/db/errors.h"

namespace orbek {

// Hooks until the prints are built: nothing is printed.
void AbreRCalculoFaturamentoEntrada(QWidget*) {
    throw Refusal("A impressão da Nota Promissória do cálculo ainda não está disponível nesta versão.",
                  Refusal::Kind::Information);
}

void AbreRFaturamentoEntradaSituacao(QWidget*, double) {
    throw Refusal("A impressão da Nota Promissória do Outro Acerto ainda não está disponível nesta versão.",
                  Refusal::Kind::Information);
}

} // namespace orbek
