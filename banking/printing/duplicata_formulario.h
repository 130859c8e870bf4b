#pragma once
// Customer duplicates of receivable titles on the Trovaldia pre-printed form, in text mode through
// the text printer of the host's outgoing-notes screen, one print job per title (the titles in
// orbek.clausula_in key 2, not settled, in key order). Asks the commission clause once per run
// ("Condições Especiais"), prints the payer (the address of the rural property of a point-of-sale
// sale when there is one), the amount in words padded with "*", the remarks and the rebate of a
// commercial agreement. A title whose job the user printed from the set-up dialog passes from 'G'
// to 'I' (situacao_duplicata); a cancelled set-up or a failed spool leaves it as it was; every job
// is ended, also after an error.
#include <string>

namespace orbek {

class TF_Nota_Faturada;

// "12.345.678/0001-90" (Juridica) or "123.456.789-01" from the digits of Cgc, zero-filled on the
// left to 14 or 11 digits; "" when Cgc has no digit.
std::string DocumentoDuplicata(const std::string& Cgc, bool Juridica);

// The commission clause of an answer to the question: "" for a blank answer, else
// "APOS VCTO COBRAR COMIS.DE PERMANEN.DE " + the answer as typed + " AO MES".
std::string ClausulaComissao(const std::string& Resposta);

// ex_impressao_duplicata_trovaldia.
void ImprimeDuplicatasFormulario(TF_Nota_Faturada& Tela);

} // namespace orbek
