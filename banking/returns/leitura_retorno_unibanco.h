#pragma once
// Unibanco's payment return (bank 409, the bank's own layout), read into the host screen's
// Q_Retorno by ex_processar_retorno_unibanco. The header is passed over; detail lines of kind "1"
// and of kind "2" (sub-kind at 65: payments with a payee account 0-4, 7, 8; without one 9; DARF
// and GPS 6) are matched with the payment items in one lookup for the whole file; a row's status
// comes from the bank's status code and the first occurrence code. Nothing is written to the
// database. How: docs/banking-returns.md.
#include "banking/returns/u_processar_retorno.h"

namespace orbek::retorno {

// The whole reading into the screen. A file failing half-way is refused naming its line,
// Q_Retorno empty and b_processa disabled; otherwise b_processa is enabled.
void LeRetornoUnibanco(TF_Processar_Retorno& Tela);

} // namespace orbek::retorno
