#pragma once
// The lock of a company's note series: every routine that numbers notes as highest-plus-one takes
// it inside its transaction, so a second session numbering the same series waits until the first
// one's note is committed (or rolled back).
#include "platform/db/db.h"

#include <string>

namespace orbek {

// The refusal of a number drawn outside the transaction that saves it.
inline constexpr const char* kNumeracaoForaDaGravacao =
    "O número da nota só é reservado na gravação da nota: não há gravação em andamento.";

// The number that follows Numero, skipping the round millions: a number of more than six digits
// whose last six are zero (1000000, 2000000...) gives the next one.
double PulaNumeroRedondo(double Numero);

// Takes the transaction-scoped lock of the company's series. Outside a transaction there is
// nothing to hold it until the note is committed, so it refuses (kNumeracaoForaDaGravacao).
void TravaSerieNota(db::Database& Banco, double Empresa, const std::string& Serie);

} // namespace orbek
