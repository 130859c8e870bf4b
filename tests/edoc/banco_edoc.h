#pragma once
// The one connection of the electronic-document tests, registered once under the shared alias.
#include "platform/db/db.h"
#include "tests/support/test_database.h"

namespace orbek::test {

inline db::Database& bancoEDoc() {
    static db::Database* d = [] {
        auto* b = new db::Database(db::kDataBaseAlias);
        b->connect(connectionString());
        return b;
    }();
    return *d;
}

}  // namespace orbek::test
