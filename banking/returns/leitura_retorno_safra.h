#pragma once
// Safra's payment return (lines of 400 characters in the CNAB 400 manner: a header, the details, a
// trailer), read into the host screen's Q_Retorno by ex_processar_retorno_safra. A remittance file
// is refused; transfers ("T" at 38) and payment items (the key at 39-62) are matched in one lookup
// for the whole file; bank details, amounts and the payment date are taken where the detail's kind
// (108) keeps them; the occurrence code and its complements become IR1 to IR5. Nothing is written
// to the database. How: docs/banking-returns.md.
#include "banking/returns/u_processar_retorno.h"

#include <string_view>

namespace orbek::retorno {

// Safra's bank code, under which orbek_fin.ocorrencia_retorno lists the codes read as paid.
inline constexpr int kBancoSafra = 422;

// The occurrence codes whose complements (166-273) the bank fills.
bool CodigoComComplementoSafra(std::string_view Codigo);

// The whole reading into the screen. A remittance file: the warning, then the silent abort with
// Q_Retorno empty. A file failing half-way is refused naming its line, Q_Retorno empty and
// b_processa disabled; otherwise b_processa is enabled.
void LeRetornoSafra(TF_Processar_Retorno& Tela);

} // namespace orbek::retorno
