/*
 * Runs a statement and returns its first value as text, with markers for no row and for null, and
 * builds the four-row product table that tests read and change.
 */
#include "tests/platform/db/db_fixture.h"

#include <libpq-fe.h>

namespace orbek::test {

std::string DbTest::scalar(const std::string& sql, const std::vector<db::Value>& params) {
    db::Result r = database().execute(sql, params);
    // Checked before the null test, because libpq reports a value outside the result as null and
    // an empty result would read as "<null>".
    if (PQntuples(r.get()) == 0) return "<none>";
    if (PQgetisnull(r.get(), 0, 0)) return "<null>";
    return PQgetvalue(r.get(), 0, 0);
}

void makeProducts() {
    auto& db = db::databaseByAlias("Data_Base");
    // The connection outlives a single test, so its temporary table may still be there. The
    // pg_temp prefix limits the drop to this session's own table.
    db.execute("drop table if exists pg_temp.produto");
    db.execute("create temp table produto (codigo integer primary key, descricao varchar(40), "
               "preco numeric(12,2), peso double precision, cadastro timestamp(0), ativo boolean, obs text, foto bytea)");
    db.execute("insert into produto values "
               "(1, 'Boi gordo', 310.50, 540.25, '2026-01-31 10:30:00', true, 'primeiro', null),"
               "(2, 'Vaca', 280, 420, '2026-02-01 00:00:00', true, null, null),"
               "(3, 'Novilho', 300.10, 380.5, null, false, null, null),"
               "(4, 'Bezerro', null, 150, '2025-12-24 23:59:59', true, null, null)");
}

} // namespace orbek::test
