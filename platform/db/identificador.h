#pragma once
// The check a name must pass before it may be spliced into a statement's text (a table, a column,
// a schema the program itself names): a plain SQL identifier, letters, digits and "_", not
// starting with a digit; with qualificado, one "schema." in front is allowed. Anything else
// (quotes, spaces, a second dot) fails: such a name is never spliced.
#include <string>

namespace orbek::db {

bool IdentificadorSql(const std::string& nome, bool qualificado = false);

} // namespace orbek::db
