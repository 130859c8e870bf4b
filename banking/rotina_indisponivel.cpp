/*
 * Always throws, with the Information kind, so callers never get control back.
 */
#include "banking/rotina_indisponivel.h"

#include "platform/db/errors.h"

namespace orbek {

void RotinaIndisponivel(const std::string& Export) {
    throw Refusal(Export + " ainda não está disponível nesta versão.", Refusal::Kind::Information);
}

} // namespace orbek
