#pragma once
// What the freight tests share: the administrator's connection under the shared alias (made once,
// by whichever suite runs first) and a value read back from the database.
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <string>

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

} // namespace orbek::test
