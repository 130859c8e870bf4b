#pragma once
// What the list benchmarks share: the offscreen application the screens need, and the timings of
// a list screen (a warm-up, the bare query alone, the whole list, the main table read bare)
// registered under the names their figures read.
#include "bench/support/bench.h"
#include "platform/db/db.h"
#include "platform/db/sql_params.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

namespace orbek::bench {

// The application object stays until the process ends (destroying it after Qt's own statics at
// exit would crash).
inline QApplication& aplicacaoOffscreen(const char* nome) {
    static std::string programa = nome;
    static int argc = 1;
    static char* argv[] = {programa.data(), nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// A list's statement and values as its opening left them, to run them again through libpq alone.
struct ConsultaCapturada {
    std::string sql;
    std::vector<db::Value> valores;
};

// Keeps an open list's statement and values once, to run them again through libpq alone.
inline void capturaConsulta(db::Query& q, ConsultaCapturada& c) {
    if (!c.sql.empty()) return;
    const db::ParsedSql p = db::parseSqlParams(q.SQL().Text());
    c.sql = p.text;
    for (const std::string& nome : p.names) c.valores.push_back(q.ParamByName(nome).value());
}

// Draws a shown screen as the user first sees it: the grid reads the rows of its viewport (their
// cells, display formats and colours), not the rows below it.
inline void desenhaTela(QWidget& tela) {
    const QPixmap imagem = tela.grab();
    benchmark::DoNotOptimize(imagem.cacheKey());
}

// The captured statement through libpq alone, every cell read as text; the rows.
inline int percorreConsultaLibpq(db::Database& d, const ConsultaCapturada& c) {
    db::Result r = d.execute(c.sql, c.valores);
    const int linhas = PQntuples(r.get());
    const int colunas = PQnfields(r.get());
    std::size_t soma = 0;
    for (int i = 0; i < linhas; ++i)
        for (int k = 0; k < colunas; ++k) soma += std::string(PQgetvalue(r.get(), i, k)).size();
    benchmark::DoNotOptimize(soma);
    return linhas;
}

// The main table read bare through libpq (no join, no computed column), every cell read as text:
// the second baseline of a list, what its rows cost before the list adds anything; the rows.
inline int leTabelaLibpq(db::Database& d, const std::string& sql) {
    return percorreConsultaLibpq(d, ConsultaCapturada{sql, {}});
}

// Registers BM_Warmup (one run of the list), BM_AbreConsulta and BM_AbreLista (five runs each),
// and BM_LeTabela (five runs of the bare table read) when one is given; `contador` names the rows
// the list returns. Call it from a namespace-scope initialiser.
inline bool registraTelaLista(const char* programa, db::Database& (*database)(), int (*abreConsulta)(),
                              int (*abreLista)(), const char* contador, int (*leTabela)() = nullptr) {
    benchmark::RegisterBenchmark("BM_Warmup", [=](benchmark::State& state) {
        database();
        aplicacaoOffscreen(programa);
        for (auto _ : state) benchmark::DoNotOptimize(abreLista());
    })->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("BM_AbreConsulta", [=](benchmark::State& state) {
        database();
        for (auto _ : state) benchmark::DoNotOptimize(abreConsulta());
    })->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("BM_AbreLista", [=](benchmark::State& state) {
        database();
        aplicacaoOffscreen(programa);
        int n = 0;
        for (auto _ : state) n = abreLista();
        state.counters[contador] = n;
    })->Unit(benchmark::kMillisecond)->Iterations(5);
    if (leTabela) {
        benchmark::RegisterBenchmark("BM_LeTabela", [=](benchmark::State& state) {
            database();
            int n = 0;
            for (auto _ : state) n = leTabela();
            state.counters["linhas"] = n;
        })->Unit(benchmark::kMillisecond)->Iterations(5);
    }
    return true;
}

// The timings of the two measured runs, and the statements and rows of one more opening of the list.
struct FigurasLista {
    double consultaNs = 0, listaNs = 0, tabelaNs = 0, comandos = 0;
    int linhas = 0;
};

inline FigurasLista figurasTelaLista(db::Database& (*database)(), int (*abreLista)()) {
    FigurasLista f;
    f.consultaNs = nanosPerIteration("BM_AbreConsulta/iterations:5");
    f.listaNs = nanosPerIteration("BM_AbreLista/iterations:5");
    f.tabelaNs = nanosPerIteration("BM_LeTabela/iterations:5");
    db::Database& d = database();
    d.resetStatementCount();
    f.linhas = abreLista();
    f.comandos = static_cast<double>(d.statementCount());
    return f;
}

// What the user waits for: "rate <lista>_open_ms" (the statement and the opening, the median of
// the repetitions) and "ratio <lista>_vs_table_read" (against the bare read of the main table).
// Goals: at most 1,000 ms on one core and 5 times the bare read.
inline void reportaAberturaLista(const FigurasLista& f, const std::string& lista) {
    if (f.listaNs > 0) rate(lista + "_open_ms", f.listaNs / 1e6, "ms");
    if (f.listaNs > 0 && f.tabelaNs > 0) ratio(lista + "_vs_table_read", f.listaNs / f.tabelaNs);
}

} // namespace orbek::bench
