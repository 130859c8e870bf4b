#pragma once
// The one plain-login connection of a test executable under the shared alias: the first suite to
// ask opens it with its login, the others take the same (every suite of the executable asks with
// the same login).
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <string>

namespace orbek::test {

inline db::Database& loginCompartilhado(const std::string& Usuario, const std::string& Senha) {
    static db::Database* d = [&]() -> db::Database* {
        try {
            return &db::databaseByAlias(db::kDataBaseAlias);
        } catch (const db::DatabaseError&) {
        }
        auto* b = new db::Database(db::kDataBaseAlias);
        b->connect(connectionString(Usuario, Senha));
        return b;
    }();
    return *d;
}

}  // namespace orbek::test
