#pragma once
// The demo logins as the rights tests use them: each opens its own libpq connection (as psql would)
// and tries statements in a transaction that is rolled back.
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace orbek::test::direitos {

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Res = std::unique_ptr<PGresult, decltype(&PQclear)>;

inline std::string setting(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

struct Login {
    std::string user, password;
};
inline const Login comprador{setting("ORBEK_BUYER_USER", "COMPRADOR"), setting("ORBEK_BUYER_PASSWORD", "comprador")};
inline const Login aprovador{setting("ORBEK_APPROVER_USER", "APROVADOR"),
                             setting("ORBEK_APPROVER_PASSWORD", "aprovador")};
inline const Login consulta{setting("ORBEK_READONLY_USER", "CONSULTA"), setting("ORBEK_READONLY_PASSWORD", "consulta")};
inline const Login financeiro{setting("ORBEK_FINANCE_USER", "FINANCEIRO"),
                              setting("ORBEK_FINANCE_PASSWORD", "financeiro")};
inline const Login administrador{setting("ORBEK_ADMIN_USER", "ADMINISTRADOR"),
                                 setting("ORBEK_ADMIN_PASSWORD", "administrador")};

inline Conn entra(const Login& l) {
    Conn c(PQconnectdb(connectionString(l.user, l.password).c_str()), &PQfinish);
    EXPECT_EQ(PQstatus(c.get()), CONNECTION_OK) << l.user << ": " << PQerrorMessage(c.get());
    return c;
}

// Runs the statements in one transaction that is rolled back; the server's message of the first
// that fails (its SQLSTATE into `estado`), or "" when all pass. `depois` reads inside the same
// transaction.
inline std::string tenta(PGconn* c, const std::vector<std::string>& sqls, const std::string& depois = {},
                         std::string* lido = nullptr, std::string* estado = nullptr) {
    Res(PQexec(c, "begin"), &PQclear);
    std::string erro;
    for (const std::string& sql : sqls) {
        Res r(PQexec(c, sql.c_str()), &PQclear);
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK && PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
            erro = PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY);
            if (estado) *estado = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
            break;
        }
    }
    if (erro.empty() && !depois.empty() && lido) {
        Res r(PQexec(c, depois.c_str()), &PQclear);
        *lido = PQntuples(r.get()) ? PQgetvalue(r.get(), 0, 0) : "<nada>";
    }
    Res(PQexec(c, "rollback"), &PQclear);
    return erro;
}

// A statement tried as a login, and whether the server lets it pass.
struct Caso {
    const Login* login;
    std::string sql;
    bool permitido;
};

// Each case as its login, in a transaction that is rolled back: passes or is refused as expected.
inline void provaCasos(const std::vector<Caso>& casos) {
    for (const Caso& c : casos) {
        Conn conn = entra(*c.login);
        const std::string erro = tenta(conn.get(), {c.sql});
        if (c.permitido)
            EXPECT_EQ(erro, "") << c.login->user << ": " << c.sql;
        else
            EXPECT_NE(erro, "") << c.login->user << " could: " << c.sql;
    }
}

} // namespace orbek::test::direitos
