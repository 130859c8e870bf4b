#pragma once
// Editing a stored report template: the template is written into the private temporary folder,
// opened in the desktop's text editor and, when the user changed it and agrees, stored again.
#include "platform/report/template_store.h"

#include <QString>

namespace orbek::db {
class Database;
}

namespace orbek {

enum class ResultadoEdicaoModelo { Gravado, NaoAlterado, Descartado };

// Edits the template of the row Nome (Colunas: table, name column, template column; an empty
// template column starts from a blank template named Nome). The text goes under a cleaned name
// into a new owner-only folder of PastaTemporariaPrivada() and the editor runs; when it returns
// with the file changed, "Deseja salvar as alterações?" is asked: Yes stores it (a template that
// cannot be read is refused with its message and the editor opens again), No leaves the row as it
// was, Cancel opens the editor again. An unchanged file asks nothing. No transaction is open while
// the editor runs (a caller's open transaction is refused before anything is written); the store
// is a short transaction of its own. The copy is removed in every case, also when the editor
// fails to start (which raises with a message).
ResultadoEdicaoModelo EditaModeloRelatorio(db::Database& Banco, const report::TemplateColumns& Colunas,
                                           const QString& Nome);

// The file name the template of Nome is edited under: Nome cleaned of the characters file names
// cannot hold (NomeArquivoValido), of control characters and of leading dots, at most 100
// characters ("modelo" when nothing is left), with ".txt".
std::string NomeArquivoModelo(const QString& Nome);

} // namespace orbek
