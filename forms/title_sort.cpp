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

void sortByMarkers(db::Lines& sql, const std::string& quotedName, WhereMarkerRule rule, const std::string& suffix) {
    sql.BeginUpdate();
    bool cut = false;
    for (int i = sql.Count() - 1; i >= 1; --i) {
        if (sql[i].find(kClausulaOrderBy) != std::string::npos) {
            while (sql.Count() > i) sql.Delete(sql.Count() - 1);
            cut = true;
            break;
        }
    }
    const bool addWhere = rule == WhereMarkerRule::WhenMissingFromText ? sql.Text().find(kClausulaWhere) == std::string::npos
                                                                        : !cut;
    if (addWhere) sql.Add(kClausulaWhere);
    sql.Add(kClausulaOrderBy);
    sql.Add("ORDER BY " + quotedName + suffix);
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
