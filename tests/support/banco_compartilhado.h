#pragma once
// The one connection of a test executable that needs no login of its own, registered once under
// the shared alias (the code under test finds it by that alias).
#include "platform/db/db.h"
#include "tests/support/test_database.h"

namespace orbek::test {

inline db::Database& bancoCompartilhado() {
    static db::Database* d = [] {
        auto* b = new db::Database(db::kDataBaseAlias);
        b->connect(connectionString());
        return b;
    }();
    return *d;
}

}  // namespace orbek::test
