#pragma once
// What the freight tests share: the administrator's connection under the shared alias (made once,
// by whichever suite runs first) and a value read back from the database.
#include "platform/db/db.h"
#include "platform/ui/data_grid.h"
#include "tests/support/test_database.h"

#include <QColor>

#include <string>
#include <vector>

namespace orbek::test {

inline db::Database& dataBase() {
    static db::Database* database = [] {
        if (db::Database* d = db::findDatabase(db::kDataBaseAlias)) return d;
        auto* d = new db::Database(db::kDataBaseAlias);
        d->connect(connectionString());
        return d;
    }();
    return *database;
}

inline std::string valor(const std::string& Sql) {
    db::Query q(dataBase());
    q.SQL().setText(Sql);
    q.Open();
    return q.IsEmpty() || q.Fields(0).isNull() ? std::string("(nulo)") : q.Fields(0).asString();
}

// The texts of a grid's first column, top to bottom.
inline std::vector<std::string> primeiraColuna(ui::DBGrid& Grade) {
    std::vector<std::string> out;
    for (int r = 0; r < Grade.rowCount(); ++r) out.push_back(Grade.cellText(r, 0).toStdString());
    return out;
}

// The text colour the grid's cell style gives a row.
inline QColor corLinha(ui::DBGrid& Grade, int Linha) {
    ui::CellStyle estilo;
    Grade.OnCellStyle(Grade.cellAt(Linha, 0), estilo);
    return estilo.text;
}

} // namespace orbek::test
