/*
 * Holds the one registered screens pointer and hands out a static base object, which answers the
 * defaults, while it is null.
 */
#include "receivables/telas_vizinhas_receber.h"

namespace orbek {
namespace {
const TelasVizinhasReceber* registradasReceber = nullptr;
}

const TelasVizinhasReceber& TelasVizinhas() {
    static const TelasVizinhasReceber fechadas;
    return registradasReceber ? *registradasReceber : fechadas;
}

void RegistraTelasVizinhas(const TelasVizinhasReceber* Telas) { registradasReceber = Telas; }

} // namespace orbek
