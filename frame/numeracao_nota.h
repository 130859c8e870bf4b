#pragma once
// The lock of a company's note series: every routine that numbers notes as highest-plus-one takes
// it inside its transaction, so a second session numbering the same series waits until the first
// one's note is committed (or rolled back).
#include "platform/db/db.h"

#include <string>

namespace orbek {

// Takes the transaction-scoped lock of the company's series (nothing outside a transaction).
void TravaSerieNota(db::Database& Banco, double Empresa, const std::string& Serie);

} // namespace orbek
