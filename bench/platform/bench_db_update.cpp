// Saving changed rows through an update object, whose modify statement also requires each row to
// hold what was read of it (and returns the row as written), against the same keyed statement
// sent plainly with the same values in one transaction, in the same run.
#include "bench/support/bench.h"
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orbek::db;

constexpr int kRowsUpdate = 200;
const char* kModify =
    "update bench_update set descricao = :DESCRICAO, valor = :VALOR, peso = :PESO, quantidade = :QUANTIDADE,"
    " emissao = :EMISSAO, situacao = :SITUACAO, ativo = :ATIVO, obs = :OBS where id = :OLD_ID";
const char* kPlain =
    "update bench_update set descricao = $1, valor = $2, peso = $3, quantidade = $4, emissao = $5, situacao = $6,"
    " ativo = $7, obs = $8 where id = $9";

Database& databaseUpdate() {
    static std::unique_ptr<Database> db;
    if (!db) {
        db = std::make_unique<Database>();
        db->connect(orbek::test::connectionString());
        db->execute("drop table if exists bench_update");
        db->execute("create table bench_update (id integer primary key, descricao varchar(60), valor numeric(14,2),"
                    " peso double precision, quantidade integer, emissao timestamp(6), situacao char(2), ativo boolean,"
                    " obs text)");
        db->execute("insert into bench_update select g, 'Item ' || g, g * 1.25, g / 7.0, g % 50,"
                    " timestamp '2026-01-01 08:00:00.123456' + g * interval '1 minute', 'A', g % 2 = 0,"
                    " case when g % 5 = 0 then null else 'obs ' || g end from generate_series(1, " +
                    std::to_string(kRowsUpdate) + ") g");
        db->execute("analyze bench_update");
    }
    return *db;
}

struct Screen {
    explicit Screen(Database& db) : q(db) {
        q.SQL().setText("select id, descricao, valor, peso, quantidade, emissao, situacao, ativo, obs from bench_update order by id");
        q.setCachedUpdates(true);
        u.ModifySQL().setText(kModify);
        q.setUpdateObject(&u);
        q.Open();
    }
    // The rows read again (the plain statements changed them behind the query), then every row
    // changed in one column; not timed.
    void change(int round) {
        q.Close();
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            q["QUANTIDADE"].setAsInteger(round);
            q.Post();
        }
    }
    Query q;
    UpdateSQL u;
};

double checkedSave(Screen& s, int round) {
    s.change(round);
    const auto t0 = std::chrono::steady_clock::now();
    s.q.ApplyUpdates();
    s.q.CommitUpdates();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The same rows and values through the plain keyed statement.
double plainSave(Database& db, Screen& s, int round) {
    std::vector<std::vector<Value>> rows;
    const Value quantidade(static_cast<long long>(round));
    for (s.q.First(); !s.q.Eof(); s.q.Next()) {
        std::vector<Value> v;
        for (const char* f : {"DESCRICAO", "VALOR", "PESO"}) v.push_back(s.q[f].value());
        v.push_back(quantidade);
        for (const char* f : {"EMISSAO", "SITUACAO", "ATIVO", "OBS", "ID"}) v.push_back(s.q[f].value());
        rows.push_back(v);
    }
    const auto t0 = std::chrono::steady_clock::now();
    db.StartTransaction();
    for (const auto& v : rows) db.execute(kPlain, v);
    db.Commit();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_UpdateWithVersionCheck(benchmark::State& state) {
    Screen s(databaseUpdate());
    int round = 1000;
    for (auto _ : state) benchmark::DoNotOptimize(checkedSave(s, ++round));
}
BENCHMARK(BM_UpdateWithVersionCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

// The figures this file prints.
const orbek::bench::Figuras figurasPrometidasDbUpdate{"update_with_version_check"};

} // namespace

namespace orbek::bench {

// Called from the executable's figures.
void reportUpdateFigures() {
    // Alternating rounds of both ways, the fastest of each: the machine is shared.
    Database& db = databaseUpdate();
    Screen s(db);
    double bestPlain = 1e300, bestChecked = 1e300;
    for (int round = 1; round <= 6; ++round) {
        bestPlain = std::min(bestPlain, plainSave(db, s, 2 * round));
        bestChecked = std::min(bestChecked, checkedSave(s, 2 * round + 1));
    }
    ratio("update_with_version_check", bestChecked / bestPlain);
}

} // namespace orbek::bench
