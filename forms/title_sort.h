#pragma once
// The SQL section markers and the title sorts that use them. A statement edited through the
// markers keeps the layout: base statement; optionally "/* Clausula WHERE */" and the filter's
// condition lines; optionally "/* Clausula ORDER BY */" and one ORDER BY line. Every title sort
// finds its ORDER BY section by the marker line, never by searching the statement for "where" or
// "order by".
//
// A screen writes its statement as it needs it, with its own WHERE, ORDER BY and column aliases.
// Before the markers are first added such a statement becomes the base "SELECT * FROM (" +
// statement + ") X", so a condition or an order names the columns as the screen shows them and
// lands after the statement's own clauses; until a title click sorts them the rows keep the
// statement's own order (a plain filter over a sorted subquery keeps its rows in order).
#include "platform/db/field.h"
#include "platform/db/lines.h"
#include "platform/ui/data_grid.h"

#include <string>
#include <vector>

namespace orbek::db {
class Query;
}

namespace orbek {

inline constexpr const char* kClausulaWhere = "/* Clausula WHERE */";
inline constexpr const char* kClausulaOrderBy = "/* Clausula ORDER BY */";

// When the WHERE marker line is added.
enum class WhereMarkerRule {
    WhenMissingFromText,  // the list forms: when no line of the sections holds it
    WhenNoOrderByLine,    // the consult and record forms: when no ORDER BY marker line was cut
};

inline constexpr const char* kInicioEnvolvido = "SELECT * FROM (";
inline constexpr const char* kFimEnvolvido = ") X";

// The statement in the section layout: as it is when it holds a marker line (other than its first
// line) or is already wrapped; else wrapped as the base "SELECT * FROM (", statement, ") X".
std::vector<std::string> sectionedStatement(const std::vector<std::string>& lines);

// The first line where the marker lines count: the line after the wrapper of a wrapped base,
// else the second line (a marker in the first line never counts).
size_t firstSectionLine(const std::vector<std::string>& lines);

// Before a query's statement is rewritten through the markers: an update table the query found by
// itself (the first table after FROM, for generated update statements) is fixed, so the wrapped
// statement still writes the same table.
void keepUpdateTable(db::Query& query);

// The column of a field as the database names it, in double quotes (embedded quotes doubled).
std::string quotedColumnName(const db::Field& field);

// Puts the SQL into the section layout, cuts it at the last ORDER BY marker line other than the
// first line, adds the WHERE marker line as the rule says, then the ORDER BY marker line and
// "ORDER BY " + quotedName + suffix.
void sortByMarkers(db::Lines& sql, const std::string& quotedName, WhereMarkerRule rule,
                   const std::string& suffix = {});

// The older lookup's title sort, in the same layout as sortByMarkers: puts the SQL into the section
// layout (a plain statement is wrapped whole, its own WHERE, windows, literals and ORDER BY staying
// inside, whatever words they hold), cuts it at the ORDER BY marker line of a previous sort, then
// adds the ORDER BY marker line and "ORDER BY " + quotedName. With toggle, " ASC /* ORDER ASC */",
// or " DESC /* ORDER DESC */" when the statement was already ascending by that column.
void sortByWrapping(db::Lines& sql, const std::string& quotedName, bool toggle);

// Title sort of a grid column: rewrites the query behind the grid's data source and reopens it,
// with the hourglass meanwhile (cleared also on error; a statement that fails to open raises and
// leaves the query closed with the new text). Nothing happens for a column without a query field.
void sortGridByColumn(ui::GridColumn* column, WhereMarkerRule rule, const std::string& suffix = {});

} // namespace orbek
