#pragma once
// The connections and the one-value read the goods-return suites share: the administrator's
// connection for the fixtures and checks, the plain login FINANCEIRO under the shared alias.
#include "platform/db/db.h"
#include "tests/support/login_compartilhado.h"
#include "tests/support/test_database.h"

#include <string>

namespace orbek::test::devolucao_banco {

inline db::Database& base() {
    static db::Database* d = [] {
        auto* b = new db::Database();
        b->connect(connectionString());
        return b;
    }();
    return *d;
}

inline db::Database& login() { return loginCompartilhado("FINANCEIRO", "financeiro"); }

// The first column of the first row as text; "(nulo)" for none or null.
inline std::string valor(db::Database& Banco, const std::string& Sql) {
    db::Query q(Banco);
    q.SQL().setText(Sql);
    q.Open();
    return q.IsEmpty() || q.Fields(0).isNull() ? std::string("(nulo)") : q.Fields(0).asString();
}

}  // namespace orbek::test::devolucao_banco
