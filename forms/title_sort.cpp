#include "forms/title_sort.h"

#include "platform/db/query.h"
#include "platform/ui/screen.h"

namespace orbek {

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

// Removes the last line (after the first) holding the ORDER BY marker and every line after it;
// true when there was one.
bool cutAtOrderByMarker(db::Lines& sql) {
    for (int i = sql.Count() - 1; i >= 1; --i) {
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
    const bool cut = cutAtOrderByMarker(sql);
    const bool addWhere = rule == WhereMarkerRule::WhenMissingFromText ? sql.Text().find(kClausulaWhere) == std::string::npos
                                                                        : !cut;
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
    if (!cutAtOrderByMarker(sql)) {
        // Line breaks around the statement: a closing line comment cannot swallow the parenthesis.
        std::string statement = sql.Text();
        while (!statement.empty() && (statement.back() == '\n' || statement.back() == '\r')) statement.pop_back();
        sql.setText("SELECT * FROM (\n" + statement + "\n) X");
    }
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
    sortByMarkers(query->SQL(), quotedColumnName(*field), rule, suffix);
    query->Open();
}

} // namespace orbek
