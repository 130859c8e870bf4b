// The database every test stands on: a private clone of the template with the Oracle layer,
// the schemas, the demo logins (password-checked) and the first layer of demo data.
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <string>

namespace {

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;

// libpq hands back a connection object even when the login fails, so callers must check PQstatus
// before using it. The deleter frees a failed connection as well.
Conn connect(const std::string& info) { return Conn(PQconnectdb(info.c_str()), &PQfinish); }

// Returns the first column of the first row as text. An empty result and a null get markers of
// their own, so neither can be mistaken for an empty string. A failed query is reported with the
// server's message and then ends in "<no row>", since it has no rows.
std::string scalar(PGconn* c, const char* sql) {
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c, sql), &PQclear);
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
    if (PQntuples(r.get()) == 0) return "<no row>";
    return PQgetisnull(r.get(), 0, 0) ? "<null>" : PQgetvalue(r.get(), 0, 0);
}

TEST(TestDatabase, IsAPrivateCloneWithTheOracleLayerOnTheSearchPath) {
    auto c = connect(orbek::test::connectionString());
    ASSERT_EQ(PQstatus(c.get()), CONNECTION_OK) << PQerrorMessage(c.get());
    EXPECT_EQ(scalar(c.get(), "select current_database()"), orbek::test::databaseName());
    // These names are written without a schema, so they are found only if the search path reaches
    // the Oracle layer.
    EXPECT_EQ(scalar(c.get(), "select nvl(null::int, 7)"), "7");
    EXPECT_EQ(scalar(c.get(), "select decode(2, 1, 'um', 2, 'dois', 'outro')"), "dois");
    EXPECT_EQ(scalar(c.get(), "select dummy from dual"), "X");
    // The month's end is clamped: 31 January plus one month is 28 February in 2026, not a day in
    // March.
    EXPECT_EQ(scalar(c.get(), "select to_char(add_months(date '2026-01-31', 1), 'yyyy-mm-dd')"), "2026-02-28");
}

// A double precision value takes an integer or numeric default without casts, and a default sent
// as an untyped parameter still finds one function.
TEST(TestDatabase, NvlTakesAnyNumberAsTheDefaultOfADoublePrecision) {
    auto c = connect(orbek::test::connectionString());
    ASSERT_EQ(PQstatus(c.get()), CONNECTION_OK) << PQerrorMessage(c.get());
    EXPECT_EQ(scalar(c.get(), "select nvl(null::double precision, 0)"), "0");
    EXPECT_EQ(scalar(c.get(), "select nvl(null::double precision, 2.5)"), "2.5");
    EXPECT_EQ(scalar(c.get(), "select nvl(1.25::double precision, 0)"), "1.25");
    // The default is an integer, but the result must keep the type of the sum.
    EXPECT_EQ(scalar(c.get(), "select pg_typeof(nvl(sum(1.5::double precision), 0))::text"), "double precision");
    for (const char* sql : {"select nvl(1.5::double precision, $1)", "select nvl(null::int, $1)",
                            "select nvl(null::numeric, $1)"}) {
        const char* values[] = {"2"};
        // The null parameter types leave the server to infer the type of $1. If two forms of nvl
        // fitted equally well, the call would fail as ambiguous, so only the status is checked.
        std::unique_ptr<PGresult, decltype(&PQclear)> r(
            PQexecParams(c.get(), sql, 1, nullptr, values, nullptr, nullptr, 0), &PQclear);
        EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << sql << ": " << PQresultErrorMessage(r.get());
    }
}

TEST(TestDatabase, HoldsTheFirstLayerOfDemoData) {
    auto c = connect(orbek::test::connectionString());
    ASSERT_EQ(PQstatus(c.get()), CONNECTION_OK);
    EXPECT_EQ(scalar(c.get(), "select count(*) from orbek_fis.empresa where logotipo is not null"), "1");
    // The query may find several branches; scalar() reads only the first row.
    EXPECT_EQ(scalar(c.get(), "select codigo_empresa_filial from orbek_fis.filial where codigo_empresa = 1"), "2");
    EXPECT_EQ(scalar(c.get(), "select nome from orbek_rh.funcionario where username = 'COMPRADOR'"),
              "Carlos Comprador");
}

TEST(TestDatabase, LoginsAreCheckedByPassword) {
    auto ok = connect(orbek::test::connectionString("COMPRADOR", "comprador"));
    ASSERT_EQ(PQstatus(ok.get()), CONNECTION_OK) << PQerrorMessage(ok.get());
    EXPECT_EQ(scalar(ok.get(), "select user"), "COMPRADOR");
    EXPECT_EQ(scalar(ok.get(), "select count(*) from orbek.orbek_session"), "0");

    // The same login with a wrong password. Without this half, the test would also pass on a
    // server that lets a known user in without asking for a password.
    auto bad = connect(orbek::test::connectionString("COMPRADOR", "wrong"));
    EXPECT_NE(PQstatus(bad.get()), CONNECTION_OK);
}

} // namespace
