// Reading 100,000 rows of 10 mixed columns through a query against a plain libpq loop that
// converts the same values to the same C++ types, in the same run. Also the number of statements
// that opening and walking a query sends.
#include "bench/support/bench.h"
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <malloc.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orbek::db;

const int kRows = orbek::bench::linhas(100000);
const char* kSelect =
    "select id, grande, valor, peso, codigo, descricao, emissao, vencimento, ativo, obs from bench_fetch order by id";

Database& database() {
    static std::unique_ptr<Database> db;
    if (!db) {
        // Keep freed memory in the process: otherwise each run pays the kernel for growing the
        // heap again, and whichever run leaves more memory allocated looks faster.
        mallopt(M_TRIM_THRESHOLD, 512 << 20);
        mallopt(M_TOP_PAD, 64 << 20);
        db = std::make_unique<Database>(kDataBaseAlias);
        db->connect(orbek::test::connectionString());
        db->execute("drop table if exists bench_fetch");
        db->execute(
            "create table bench_fetch (id integer primary key, grande bigint, valor numeric(14,2), peso double precision, "
            "codigo varchar(10), descricao varchar(60), emissao timestamp(0), vencimento date, ativo boolean, obs text)");
        db->execute(
            "insert into bench_fetch select g, g * 1000003::bigint, g * 1.25, g / 7.0, lpad(g::text, 8, '0'), "
            "'Descrição do item ' || g, timestamp '2026-01-01 08:00:00' + g * interval '1 minute', "
            "date '2026-01-01' + (g % 365), g % 3 = 0, case when g % 10 = 0 then null else 'obs ' || g end "
            "from generate_series(1, " + std::to_string(kRows) + ") g");
        db->execute("analyze bench_fetch");
    }
    return *db;
}

// What a screen keeps of a row.
struct Row {
    int id = 0;
    std::int64_t grande = 0;
    double valor = 0, peso = 0;
    std::string codigo, descricao, obs;
    DateTime emissao, vencimento;
    bool ativo = false;
};

double checksum(const Row& r) {
    return r.id + static_cast<double>(r.grande % 7) + r.valor + r.peso + static_cast<double>(r.codigo.size() + r.descricao.size() + r.obs.size()) +
           r.emissao.serial() + r.vencimento.serial() + (r.ativo ? 1 : 0);
}

template <class T>
T number(const char* s, int len) {
    T v{};
    std::from_chars(s, s + len, v);
    return v;
}

// One fetch through plain libpq: every value converted, the rows' checksum returned.
double fetchRaw(PGconn* c, int& n) {
    PGresult* r = PQexecParams(c, kSelect, 0, nullptr, nullptr, nullptr, nullptr, 0);
    n = PQntuples(r);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        Row row;
        row.id = number<int>(PQgetvalue(r, i, 0), PQgetlength(r, i, 0));
        row.grande = number<std::int64_t>(PQgetvalue(r, i, 1), PQgetlength(r, i, 1));
        row.valor = number<double>(PQgetvalue(r, i, 2), PQgetlength(r, i, 2));
        row.peso = number<double>(PQgetvalue(r, i, 3), PQgetlength(r, i, 3));
        row.codigo.assign(PQgetvalue(r, i, 4), static_cast<size_t>(PQgetlength(r, i, 4)));
        row.descricao.assign(PQgetvalue(r, i, 5), static_cast<size_t>(PQgetlength(r, i, 5)));
        row.emissao = DateTime::parse(std::string_view(PQgetvalue(r, i, 6), static_cast<size_t>(PQgetlength(r, i, 6)))).value_or(DateTime());
        row.vencimento = DateTime::parse(std::string_view(PQgetvalue(r, i, 7), static_cast<size_t>(PQgetlength(r, i, 7)))).value_or(DateTime());
        row.ativo = PQgetvalue(r, i, 8)[0] == 't';
        if (!PQgetisnull(r, i, 9)) row.obs.assign(PQgetvalue(r, i, 9), static_cast<size_t>(PQgetlength(r, i, 9)));
        sum += checksum(row);
    }
    PQclear(r);
    return sum;
}

// The same through a query and its fields.
double fetchQuery(Query& q, int& n) {
    q.Open();
    Field& id = q.Fields(0);
    Field& grande = q.Fields(1);
    Field& valor = q.Fields(2);
    Field& peso = q.Fields(3);
    Field& codigo = q.Fields(4);
    Field& descricao = q.Fields(5);
    Field& emissao = q.Fields(6);
    Field& vencimento = q.Fields(7);
    Field& ativo = q.Fields(8);
    Field& obs = q.Fields(9);
    double sum = 0;
    n = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        Row row;
        row.id = id.asInteger();
        row.grande = grande.asLargeInt();
        row.valor = valor.asFloat();
        row.peso = peso.asFloat();
        row.codigo = codigo.asString();
        row.descricao = descricao.asString();
        row.emissao = emissao.asDateTime();
        row.vencimento = vencimento.asDateTime();
        row.ativo = ativo.asBoolean();
        row.obs = obs.asString();
        sum += checksum(row);
        ++n;
    }
    q.Close();
    return sum;
}

void BM_FetchRawLibpq(benchmark::State& state) {
    PGconn* c = database().handle();
    for (auto _ : state) {
        int n = 0;
        benchmark::DoNotOptimize(fetchRaw(c, n));
        if (n != kRows) state.SkipWithError("wrong row count");
    }
}

void BM_FetchQuery(benchmark::State& state) {
    database();
    Query q;
    q.SQL().setText(kSelect);
    for (auto _ : state) {
        int n = 0;
        benchmark::DoNotOptimize(fetchQuery(q, n));
        if (n != kRows) state.SkipWithError("wrong row count");
    }
}

// Both ways first, so that neither timed run pays for warming the server and the client's heap.
void BM_Warmup(benchmark::State& state) {
    Query q;
    q.SQL().setText(kSelect);
    for (auto _ : state) {
        int n = 0;
        benchmark::DoNotOptimize(fetchRaw(database().handle(), n) + fetchQuery(q, n));
    }
}
BENCHMARK(BM_Warmup)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FetchRawLibpq)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_FetchQuery)->Unit(benchmark::kMillisecond)->Iterations(8);

// The figures this executable prints.
const orbek::bench::Figuras figurasPrometidasDbFetch{"fetch", "fetch_statements"};

} // namespace

namespace orbek::bench {
void reportUpdateFigures();  // bench_db_update.cpp
} // namespace orbek::bench

void orbek::bench::reportFigures() {
    reportUpdateFigures();

    // The machine is shared: each of three rounds compares the fastest of alternating runs of
    // both ways, which is what the code costs when nothing else gets in the way; the figure is the
    // median of the rounds (one round in quick mode).
    Database& db = database();
    Query q;
    q.SQL().setText(kSelect);
    std::vector<double> rounds;
    for (int round = 0; round < (rapido() ? 1 : 3); ++round) {
        double bestRaw = 1e300, bestQuery = 1e300;
        for (int i = 0; i < 5; ++i) {
            int n = 0;
            auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(fetchRaw(db.handle(), n));
            auto t1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(fetchQuery(q, n));
            auto t2 = std::chrono::steady_clock::now();
            bestRaw = std::min(bestRaw, std::chrono::duration<double>(t1 - t0).count());
            bestQuery = std::min(bestQuery, std::chrono::duration<double>(t2 - t1).count());
        }
        rounds.push_back(bestQuery / bestRaw);
    }
    ratio("fetch", median(rounds));

    // Statements sent to open a query and walk all its rows.
    db.resetStatementCount();
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) benchmark::DoNotOptimize(q.Fields(0).asInteger());
    rate("fetch_statements", static_cast<double>(db.statementCount()), "statements");
}
