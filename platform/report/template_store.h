#pragma once
// Templates kept in a table: one row per template, found by its name column, the template's text
// in a byte column. The same reader and writer serve every table that keeps templates.
#include <QByteArray>
#include <QString>

#include <string>

namespace orbek::db {
class Database;
}

namespace orbek::report {

// Where the templates are: the table (optionally with its schema) and its two columns. The names
// are the program's own (plain identifiers; anything else is refused), never the user's.
struct TemplateColumns {
    std::string table;           // e.g. "orbek_fis.layout_nota_fiscal"
    std::string nameColumn;      // e.g. "DESCRICAO"
    std::string templateColumn;  // e.g. "LAYOUT"
};

// The template of the row whose name column is `name`; an empty or null template column gives
// the blank template named after it. Throws ReportError when there is no such row or more than
// one, and DatabaseError when the statement fails.
QByteArray readStoredTemplate(db::Database& db, const TemplateColumns& columns, const QString& name);

// Stores the template in the row of that name, in a transaction of its own (or a savepoint of the
// caller's). The template is checked first (checkTemplate): a template that could not be read
// back is refused, as is a missing row; on any failure the row keeps what it had.
void writeStoredTemplate(db::Database& db, const TemplateColumns& columns, const QString& name,
                         const QByteArray& text);

} // namespace orbek::report
