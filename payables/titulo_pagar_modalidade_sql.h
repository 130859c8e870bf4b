#pragma once
// Statements of a payable title's payment instructions: the read query of the title's rows with
// the payee account falling back to the supplier and to its entity's first active account, the
// bank names and layout, the INSS parameter and the title's totals; the insert, modify and delete
// statements over the stored columns; and the title's two totals.
#include <string>
#include <vector>

namespace orbek {

// The stored columns of orbek_fin.titulo_pagar_modalidade, in the insert statement's order (the
// key first).
const std::vector<std::string>& ColunasModalidade();

// Read query (parameter SEQUENCIAL_TITULO_PAGAR), in key order.
std::string SqlTituloModalidade();
// Update statements of the read query's rows (parameters named as the columns; OLD_ for the key).
std::string SqlInsereModalidade();
std::string SqlAlteraModalidade();
std::string SqlExcluiModalidade();
// One row: VALOR_TOTAL (launched − rejected) and VALOR_MODALIDADE_BAIXADA (rows with a settlement)
// of the title SEQUENCIAL_TITULO_PAGAR.
std::string SqlTotalModalidade();

} // namespace orbek
