// Generating the weighings of a 1,000-head batch (plan, keys, classes, qualities, one transaction)
// against raw libpq inserting the same rows in one transaction with one statement; the standard
// weighing slip of a 2,000-head batch written to a text file (heads per second).
#include "bench/support/bench.h"
#include "platform/db/db.h"
#include "tests/support/test_database.h"
#include "weighing/geracao_pesagem.h"
#include "weighing/romaneio_layouts.h"
#include "weighing/romaneio_texto.h"

#include <QDir>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

using namespace orbek;

// Times two pieces of weighing work on a small fixture. BM_GeraPesagem and BM_InsereLibpq fill the
// same lot with the same number of heads and total weight, one through the library and one with a
// single prepared-up SQL text, and both empty the lot with the clock stopped before each
// iteration. BM_RomaneioPadrao prints the slip of a second, larger lot that baseRomaneio adds on
// top of the baseBench data. reportFigures divides the first two timings and turns the third into
// heads per second.
const int kCabecasBench = orbek::bench::linhas(1000);
// One number serves as the key of the order, its item and the lot. Both values are repeated as
// literals in the SQL text of BM_InsereLibpq and must change together with it.
constexpr double kLoteBench = 900400001, kEspecieBench = 401;

// Built on the first call and kept until the process ends; the inserts are not repeated.
db::Database& baseBench() {
    static db::Database* d = [] {
        auto* b = new db::Database("Data_Base_Bench_Pesagem");
        b->connect(test::connectionString());
        b->execute("insert into orbek_pec.especie_gado (id_especie_gado, descricao, sexo) values ($1, 'Boi B', 'M')",
                   {kEspecieBench});
        // The two classes meet at 240. In a full run 270123.45 over 1,000 heads is about 270 a
        // head, which falls in the second class, the one BM_InsereLibpq writes as a constant.
        b->execute("insert into orbek_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, "
                   "id_especie_gado, descricao, peso_inicial, peso_final, ativo) values "
                   "(900400001, 8, $1, 'Leve', 0, 239.999, 1), (900400002, 8, $1, 'Pesado', 240, 999, 1)",
                   {kEspecieBench});
        // Quality 24 may already be in the database, in which case the existing row is kept.
        b->execute("insert into orbek_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values (24, 'Padrão') "
                   "on conflict do nothing");
        b->execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa) values ($1, 8)",
                   {kLoteBench});
        b->execute("insert into orbek_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, "
                   "id_especie_gado, quantidade) values ($1, $1, $2, $3)",
                   {kLoteBench, kEspecieBench, kCabecasBench});
        b->execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa) "
                   "values ($1, $1, 8)",
                   {kLoteBench});
        // The next key drawn from the sequence is 900600001, above the 900410000 range that
        // BM_InsereLibpq numbers itself and below the slip's rows, which start at 900700001.
        b->execute("select setval('orbek_pec.sq_carcaca_pesagem', 900600000)");
        return b;
    }();
    return *d;
}

// Removes the rows of the generation lot only, so the slip's lot is not touched.
void limpaBench() {
    baseBench().execute("delete from orbek_pec.carcaca_pesagem where id_lote_abate = $1", {kLoteBench});
}

void BM_GeraPesagem(benchmark::State& state) {
    db::Database& b = baseBench();
    ParametrosGeracao p;
    p.idLoteAbate = kLoteBench;
    p.cabecas = kCabecasBench;
    p.especie = kEspecieBench;
    p.pesoTotal = 270123.45;
    p.dataAbate = "2031-03-10 06:00:00";
    for (auto _ : state) {
        state.PauseTiming();
        // Without this delete the rows of earlier iterations would pile up in the lot, and in
        // BM_InsereLibpq the fixed keys would come up again.
        limpaBench();
        state.ResumeTiming();
        benchmark::DoNotOptimize(GeraPesagemCarcaca(b, p));
    }
    limpaBench();
}
// The fixed count becomes part of the reported name, "BM_GeraPesagem/iterations:20", which
// reportFigures looks up. Change both together, or the timing reads as 0.
BENCHMARK(BM_GeraPesagem)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_InsereLibpq(benchmark::State& state) {
    db::Database& b = baseBench();
    // The library's own connection, so both benchmarks talk to the server over the same session.
    PGconn* c = b.handle();
    // Two halves per head: head i uses entries 2 * i and 2 * i + 1.
    const std::vector<double> metades = DivideTotalMetades(270123.45, 2 * kCabecasBench);
    std::string sql =
        "insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_classificacao_pesagem, carcaca1, carcaca2, "
        "peso1, peso2, id_qualidade_carcaca, id_tipificacao_gado, id_lote_abate, id_especie_gado, origem, modificado) "
        "values ";
    char linha[256];
    // The statement is put together outside the timed loop. Head 0 gets key 900410000 and halves 1
    // and 2; head 1 is preceded by a comma and gets 900410001 with halves 3 and 4.
    for (int i = 0; i < kCabecasBench; ++i) {
        std::snprintf(linha, sizeof linha, "%s(%d, 900400002, %d, %d, ", i ? "," : "", 900410000 + i, 2 * i + 1, 2 * i + 2);
        sql += linha + db::fixedNumber(metades[2 * i], 2) + ", " + db::fixedNumber(metades[2 * i + 1], 2) +
               ", 24, 54, 900400001, 401, 'M', 0)";
    }
    // The result is cleared before the throw so that it is released on failure too; the message
    // belongs to the connection and is still there afterwards.
    auto roda = [c](const std::string& s) {
        PGresult* r = PQexec(c, s.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok) throw std::runtime_error(PQerrorMessage(c));
    };
    for (auto _ : state) {
        state.PauseTiming();
        limpaBench();
        state.ResumeTiming();
        roda("begin");
        roda(sql);
        roda("commit");
    }
    limpaBench();
}
BENCHMARK(BM_InsereLibpq)->Unit(benchmark::kMillisecond)->Iterations(20);

const int kCabecasRomaneio = orbek::bench::linhas(2000);
constexpr double kLoteRomaneio = 900400101;

// The library's database (the slips read through "Data_Base") with a 2,000-head batch of two
// species, typified and classed, and sanitary rows.
db::Database& baseRomaneio() {
    static db::Database* d = [] {
        // Must come first: the lot below refers to the order, species and classes that baseBench
        // inserts.
        baseBench();
        auto* b = new db::Database(db::kDataBaseAlias);
        b->connect(test::connectionString());
        b->execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, "
                   "numero_lote, sequencia, observacoes) values ($1, $2, 8, 3, 1, 'Lote de medição')",
                   {kLoteRomaneio, kLoteBench});
        // Everything varies with n. Head 10 is of species 1 with halves 19 and 20, weights 119 and
        // 122 and the class of even numbers; head 50 also gets origin 'M'.
        b->execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, "
                   "carcaca1, carcaca2, peso1, peso2, id_classificacao_pesagem, id_tipificacao_gado, "
                   "id_qualidade_carcaca, origem) "
                   "select 900700000 + n, $1, case when n % 10 = 0 then 1 else $2 end, 2 * n - 1, 2 * n, "
                   "118 + n % 9, 119 + n % 7, case when n % 2 = 0 then 900400001 else 900400002 end, 54, 24, "
                   "case when n % 50 = 0 then 'M' end from generate_series(1, $3::int) n",
                   {kLoteRomaneio, kEspecieBench, static_cast<double>(kCabecasRomaneio)});
        b->execute("insert into orbek_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, id_especie_gado, "
                   "id_tipificacao_gado, id_qualidade_carcaca, peso_medio) values (900400101, $1, $2, 54, 24, 230)",
                   {kLoteRomaneio, kEspecieBench});
        b->execute("update orbek.config_orbek set layout_pesagem_carcaca = 'LAYOUT_C'");
        return b;
    }();
    return *d;
}

void BM_RomaneioPadrao(benchmark::State& state) {
    // Builds the data before the loop, outside the measured time.
    baseRomaneio();
    const std::string arquivo = QDir::temp().filePath("bench_romaneio_padrao.txt").toStdString();
    for (auto _ : state) {
        textprint::TextPrinter p;
        ContextoRomaneio c{&p, 8, kLoteRomaneio, 0, 0};
        ExecutaRomaneio(p, 90, textprint::Pitch::S10cpp, false, arquivo, [&] { ImprimeRomaneioPadrao(c); });
    }
    QFile::remove(QString::fromStdString(arquivo));
}
BENCHMARK(BM_RomaneioPadrao)->Unit(benchmark::kMillisecond)->Iterations(20);

// The figures this executable prints.
const bench::Figuras figurasPrometidasWeighing{"weighing_generation", "slip_standard"};

}  // namespace

void orbek::bench::reportFigures() {
    const double gera = nanosPerIteration("BM_GeraPesagem/iterations:20");
    const double libpq = nanosPerIteration("BM_InsereLibpq/iterations:20");
    if (gera > 0 && libpq > 0) ratio("weighing_generation", gera / libpq);
    const double romaneio = nanosPerIteration("BM_RomaneioPadrao/iterations:20");
    // The timing is in nanoseconds: 2,000 heads in 50 ms would give 40,000 heads per second.
    if (romaneio > 0) rate("slip_standard", kCabecasRomaneio / (romaneio / 1e9), "heads/s");
}
