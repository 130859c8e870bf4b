#pragma once
// What the invoiced-notes suites share: the administrator's connection for the fixtures, the plain
// login FINANCEIRO's connection under the shared alias for the screens, and one value read back.
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <string>

namespace orbek::test {

inline db::Database& base() {
    static db::Database* d = [] {
        auto* b = new db::Database();
        b->connect(connectionString());
        return b;
    }();
    return *d;
}

inline db::Database& login() {
    static db::Database* d = [] {
        auto* b = new db::Database(db::kDataBaseAlias);
        b->connect(connectionString("FINANCEIRO", "financeiro"));
        return b;
    }();
    return *d;
}

// The first column of the first row as text; "(nulo)" when there is none or it is null.
inline std::string valor(const std::string& Sql) {
    db::Query q(base());
    q.SQL().setText(Sql);
    q.Open();
    return q.IsEmpty() || q.Fields(0).isNull() ? std::string("(nulo)") : q.Fields(0).asString();
}

} // namespace orbek::test
