#pragma once
// Bradesco's PAGFOR payment return (lines of 500 characters: a header, the details, a trailer),
// read into the host screen's Q_Retorno by ex_processar_retorno_bradesco. A remittance file is
// refused; the header tells a confirmation of scheduling from a confirmation of payments; details
// are matched as transfers ("T" at 120), by tracking code (modality 30) or as payment items, in
// one lookup for the whole file; a row's situation comes from all five occurrence codes.
// Nothing is written to the database. How: docs/banking-returns.md.
#include "banking/returns/u_processar_retorno.h"

namespace orbek::retorno {

// The whole reading into the screen. A remittance file: the warning, then the silent abort with
// Q_Retorno empty. A file failing half-way is refused naming its line, Q_Retorno empty and
// b_processa disabled. Otherwise b_processa is enabled for a confirmation of payments, and for a
// confirmation of scheduling only when one of its rows is rejected.
void LeRetornoPagforBradesco(TF_Processar_Retorno& Tela);

} // namespace orbek::retorno
