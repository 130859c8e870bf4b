#pragma once
// The demo logins of scripts/settings.env and a libpq session of each, for the tests that try what
// the database lets a login do by itself (as psql would). Every attempt runs in a transaction that
// is rolled back.
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <string>
#include <vector>

namespace orbek::test::logins {

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Res = std::unique_ptr<PGresult, decltype(&PQclear)>;

struct Login {
    std::string user, password;
};
inline const Login comprador{ambienteOu("ORBEK_BUYER_USER", "COMPRADOR"), ambienteOu("ORBEK_BUYER_PASSWORD", "comprador")};
inline const Login aprovador{ambienteOu("ORBEK_APPROVER_USER", "APROVADOR"),
                             ambienteOu("ORBEK_APPROVER_PASSWORD", "aprovador")};
inline const Login consulta{ambienteOu("ORBEK_READONLY_USER", "CONSULTA"), ambienteOu("ORBEK_READONLY_PASSWORD", "consulta")};
inline const Login financeiro{ambienteOu("ORBEK_FINANCE_USER", "FINANCEIRO"),
                              ambienteOu("ORBEK_FINANCE_PASSWORD", "financeiro")};
inline const Login administrador{ambienteOu("ORBEK_ADMIN_USER", "ADMINISTRADOR"),
                                 ambienteOu("ORBEK_ADMIN_PASSWORD", "administrador")};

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

} // namespace orbek::test::logins
