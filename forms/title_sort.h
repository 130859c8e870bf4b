#pragma once
// Sorting a grid's query by a clicked title through the SQL section markers: the statement keeps
// the layout base statement; optionally "/* Clausula WHERE */" and the filter's condition lines;
// optionally "/* Clausula ORDER BY */" and one ORDER BY line. Every title sort finds its ORDER BY
// section by the marker line, never by searching the statement for "where" or "order by".
#include "platform/db/field.h"
#include "platform/db/lines.h"
#include "platform/ui/data_grid.h"

#include <string>

namespace orbek {

inline constexpr const char* kClausulaWhere = "/* Clausula WHERE */";
inline constexpr const char* kClausulaOrderBy = "/* Clausula ORDER BY */";

// When the WHERE marker line is added.
enum class WhereMarkerRule {
    WhenMissingFromText,  // the list forms: when the whole text lacks it
    WhenNoOrderByLine,    // the consult and record forms: when no ORDER BY marker line was cut
};

// The column of a field as the database names it, in double quotes (embedded quotes doubled).
std::string quotedColumnName(const db::Field& field);

// Cuts the SQL at the last ORDER BY marker line other than the first line, adds the WHERE marker
// line as the rule says, then the ORDER BY marker line and "ORDER BY " + quotedName + suffix.
void sortByMarkers(db::Lines& sql, const std::string& quotedName, WhereMarkerRule rule,
                   const std::string& suffix = {});

// Cuts the SQL at the ORDER BY marker line written by sortByWrapping, or, when there is none, wraps
// the whole statement as "SELECT * FROM (" statement ") X" (its own WHERE, windows, literals and
// ORDER BY stay inside, whatever words they hold), then adds the ORDER BY marker line and
// "ORDER BY " + quotedName. With toggle, " ASC /* ORDER ASC */", or " DESC /* ORDER DESC */" when
// the statement was already ascending by that column.
void sortByWrapping(db::Lines& sql, const std::string& quotedName, bool toggle);

// Title sort of a grid column: rewrites the query behind the grid's data source and reopens it,
// with the hourglass meanwhile (cleared also on error; a statement that fails to open raises and
// leaves the query closed with the new text). Nothing happens for a column without a query field.
void sortGridByColumn(ui::GridColumn* column, WhereMarkerRule rule, const std::string& suffix = {});

} // namespace orbek
