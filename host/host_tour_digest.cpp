/*
 * Reduces each table of the orbek schemas to one short text, so that two snapshots taken at
 * different moments can be compared by table name. digestTables first has the server write one
 * select per table from its catalog, then joins those selects and runs them as a single query.
 * changedTables compares two such results in memory, without the database. Both queries go through
 * consulta, which throws on anything but a row result, so a failed query never passes for an empty
 * set of tables.
 */
#include "host/host_tour_digest.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace orbek::host {

namespace {

// Owns one PGresult and clears it on destruction, also when consulta throws. Copying is deleted
// because two owners would clear the same result twice; PQclear accepts null, so an unfilled one
// can be destroyed.
struct Resultado {
    PGresult* r = nullptr;
    Resultado() = default;
    Resultado(const Resultado&) = delete;
    Resultado& operator=(const Resultado&) = delete;
    ~Resultado() { PQclear(r); }
};

// Runs a statement with text parameters and returns its rows; throws with the server's message.
std::unique_ptr<Resultado> consulta(PGconn* conn, const std::string& sql, const std::vector<std::string>& params) {
    std::vector<const char*> valores;
    for (const auto& p : params) valores.push_back(p.c_str());
    auto res = std::make_unique<Resultado>();
    // Null types leave the server to infer them, hence the cast of $1 in the catalog query. The
    // last 0 asks for text results, which the callers read as C strings.
    res->r = PQexecParams(conn, sql.c_str(), static_cast<int>(valores.size()), nullptr, valores.data(), nullptr, nullptr, 0);
    if (PQresultStatus(res->r) != PGRES_TUPLES_OK)
        throw std::runtime_error("resumo das tabelas: " + std::string(PQresultErrorMessage(res->r)));
    return res;
}

// A text array literal of plain identifiers (schema.table names of our own list).
std::string arrayLiteral(const std::vector<ExcludedTable>& tabelas) {
    // Two names give {"a.x","a.y"} and an empty list gives {}, which excludes nothing. Names are
    // not escaped, so none may hold a double quote or a backslash.
    std::string a = "{";
    for (const auto& t : tabelas) {
        if (a.size() > 1) a += ',';
        a += '"';
        a += t.name;
        a += '"';
    }
    return a + "}";
}

} // namespace

const std::vector<ExcludedTable>& tourExcludedTables() {
    static const std::vector<ExcludedTable> t = {
        {"orbek.orbek_session", "the host writes its session rows at each hand-shake and the library deletes them"},
        {"orbek.log_orbek", "the frame logs each screen opened and each action run (who, when, which form)"},
    };
    return t;
}

TableDigests digestTables(PGconn* conn) {
    // Each table's statement is written by the server from the catalog (identifiers quoted there).
    static const std::string catalogo =
        "select n.nspname || '.' || c.relname as nome,"
        "       case when l.colunas is not null then format('select %L::text, count(*), md5(coalesce(string_agg(r, chr(10) order by r collate \"C\"), ''''))"
        "                 from (select row(%s)::text r from %I.%I) s',"
        "              n.nspname || '.' || c.relname, l.colunas, n.nspname, c.relname) end as resumo"
        "  from pg_class c"
        "  join pg_namespace n on n.oid = c.relnamespace"
        "  left join lateral (select string_agg(format('%I', a.attname), ', ' order by a.attnum) colunas"
        "                       from pg_attribute a"
        "                      where a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped"
        "                        and has_column_privilege(c.oid, a.attnum, 'select')) l on true"
        " where c.relkind in ('r', 'p') and not c.relispartition"
        "   and (n.nspname = 'orbek' or n.nspname like 'orbek\\_%')"
        "   and not (n.nspname || '.' || c.relname = any($1::text[]))"
        " order by 1";
    // A table without a column the login may read comes back with a null statement. Partitions are
    // left out because their rows are read through the partitioned parent.
    const auto lista = consulta(conn, catalogo, {arrayLiteral(tourExcludedTables())});
    TableDigests d;
    std::string resumos;
    for (int i = 0; i < PQntuples(lista->r); ++i) {
        if (PQgetisnull(lista->r, i, 1)) {
            d.unreadable.emplace_back(PQgetvalue(lista->r, i, 0));
            continue;
        }
        if (!resumos.empty()) resumos += " union all ";
        resumos += PQgetvalue(lista->r, i, 1);
    }
    // With no statement to run the query text would be empty, which is no row result and would
    // make consulta throw.
    if (resumos.empty()) return d;
    // As one statement, all digests see the same snapshot of the data.
    const auto linhas = consulta(conn, resumos, {});
    for (int i = 0; i < PQntuples(linhas->r); ++i)
        d.tables[PQgetvalue(linhas->r, i, 0)] =
            std::string(PQgetvalue(linhas->r, i, 1)) + " " + PQgetvalue(linhas->r, i, 2);
    return d;
}

std::vector<std::string> changedTables(const TableDigests& before, const TableDigests& after) {
    std::vector<std::string> mudaram;
    for (const auto& [nome, resumo] : before.tables) {
        const auto depois = after.tables.find(nome);
        if (depois == after.tables.end() || depois->second != resumo) mudaram.push_back(nome);
    }
    // The first loop finds changed and vanished tables, this one those that appeared, so no name
    // is added twice. Before {a:1, b:2} and after {b:3, c:1} give a, b, c.
    for (const auto& [nome, resumo] : after.tables)
        if (!before.tables.count(nome)) mudaram.push_back(nome);
    std::sort(mudaram.begin(), mudaram.end());
    return mudaram;
}

} // namespace orbek::host
