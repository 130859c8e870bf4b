#include "forms/title_sort.h"

#include "platform/db/query.h"
#include "platform/db/sql_params.h"
#include "platform/ui/screen.h"

namespace orbek {

size_t firstSectionLine(const std::vector<std::string>& lines) {
    if (!lines.empty() && lines.front() == kInicioEnvolvido)
        for (size_t i = 1; i < lines.size(); ++i)
            if (lines[i] == kFimEnvolvido) return i + 1;
    return 1;
}

std::vector<std::string> sectionedStatement(const std::vector<std::string>& lines) {
    if (!lines.empty() && lines.front() == kInicioEnvolvido) return lines;
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i].find(kClausulaWhere) != std::string::npos || lines[i].find(kClausulaOrderBy) != std::string::npos)
            return lines;
    std::vector<std::string> out;
    out.reserve(lines.size() + 2);
    out.push_back(kInicioEnvolvido);
    out.insert(out.end(), lines.begin(), lines.end());
    out.push_back(kFimEnvolvido);
    return out;
}

void keepUpdateTable(db::Query& query) {
    if (query.UpdateTableName().empty()) query.setUpdateTableName(db::firstTableOf(query.SQL().Text()));
}

std::string quotedColumnName(const db::Field& field) {
    // The server's own name of the column (field names of unquoted columns come in capitals).
    const std::string name = field.dataSet().columnName(field);
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

namespace {

// Puts the SQL into the section layout (sectionedStatement) and gives the first line where the
// marker lines count.
int layOutInSections(db::Lines& sql) {
    const std::vector<std::string> sectioned = sectionedStatement(sql.lines());
    if (sectioned.size() != static_cast<size_t>(sql.Count())) sql.setLines(sectioned);
    return static_cast<int>(firstSectionLine(sectioned));
}

// Removes the last line from `start` on holding the ORDER BY marker and every line after it;
// true when there was one. A marker inside a wrapped base (before `start`) is the screen's own.
bool cutAtOrderByMarker(db::Lines& sql, int start) {
    for (int i = sql.Count() - 1; i >= start; --i) {
        if (sql[i].find(kClausulaOrderBy) != std::string::npos) {
            while (sql.Count() > i) sql.Delete(sql.Count() - 1);
            return true;
        }
    }
    return false;
}

} // namespace

void sortByMarkers(db::Lines& sql, const std::string& quotedName, WhereMarkerRule rule, const std::string& suffix) {
    sql.BeginUpdate();
    const int start = layOutInSections(sql);
    const bool cut = cutAtOrderByMarker(sql, start);
    bool whereThere = false;
    for (int i = start; i < sql.Count(); ++i) whereThere = whereThere || sql[i].find(kClausulaWhere) != std::string::npos;
    const bool addWhere = rule == WhereMarkerRule::WhenMissingFromText ? !whereThere : !cut;
    if (addWhere) sql.Add(kClausulaWhere);
    sql.Add(kClausulaOrderBy);
    sql.Add("ORDER BY " + quotedName + suffix);
    sql.EndUpdate();
}

void sortByWrapping(db::Lines& sql, const std::string& quotedName, bool toggle) {
    std::string order = "ORDER BY " + quotedName;
    if (toggle)
        order += sql.Text().find(order + " ASC /* ORDER ASC */") != std::string::npos ? " DESC /* ORDER DESC */"
                                                                                    : " ASC /* ORDER ASC */";
    sql.BeginUpdate();
    // The same layout as the list title sorts: the statement (its own WHERE, windows, literals and
    // ORDER BY) stays whole inside the wrapper, each part on its own line, so a closing line
    // comment cannot swallow the parenthesis; a previous sort is cut at its marker line.
    cutAtOrderByMarker(sql, layOutInSections(sql));
    sql.Add(kClausulaOrderBy);
    sql.Add(order);
    sql.EndUpdate();
}

void sortGridByColumn(ui::GridColumn* column, WhereMarkerRule rule, const std::string& suffix) {
    if (!column) return;
    auto* query = dynamic_cast<db::Query*>(column->grid()->dataSet());
    db::Field* field = column->field();
    if (!query || !field) return;
    ui::HourGlass busy;
    keepUpdateTable(*query);
    sortByMarkers(query->SQL(), quotedColumnName(*field), rule, suffix);
    query->Open();
}

} // namespace orbek
