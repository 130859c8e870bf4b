#pragma once
// The one connection of the outgoing tests (the alias is registered once per executable) and a
// reading of one value.
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <string>

namespace orbek::test {

inline db::Database& dataBase() {
    static db::Database* database = [] {
        auto* d = new db::Database(db::kDataBaseAlias);
        d->connect(connectionString());
        return d;
    }();
    return *database;
}

// The first column of the first row as text, "(nulo)" when there is none or it is null.
inline std::string valor(const std::string& Sql) {
    db::Query q(dataBase());
    q.SQL().setText(Sql);
    q.Open();
    return q.IsEmpty() || q.Fields(0).isNull() ? std::string("(nulo)") : q.Fields(0).asString();
}

} // namespace orbek::test
