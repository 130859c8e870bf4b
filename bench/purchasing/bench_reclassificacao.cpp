// Confirming the reclassification of a batch of 500 carcasses in its dialog: every carcass gets the
// class of its weight and its weighing and slaughter record are written. Reported as carcasses per
// second; the statements of a confirmation must not grow with the carcasses.
#include "bench/purchasing/lista_bench.h"
#include "bench/support/bench.h"
#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "purchasing/u_reclassificacao_pesagens.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orbek;

const int kCarcacas = orbek::bench::linhas(500);
constexpr double kLoteReclassificacao = 900300001;

// Company 8 with its weight classes, an order and a batch of 500 weighed carcasses, each with its
// slaughter record; on the library's database (the one the list bench opened, else a new one).
db::Database& baseReclassificacao() {
    static db::Database* d = [] {
        db::Database* banco = db::findDatabase(db::kDataBaseAlias);
        if (!banco) {
            static auto propria = std::make_unique<db::Database>(db::kDataBaseAlias);
            propria->connect(orbek::test::connectionString());
            banco = propria.get();
        }
        banco->execute("insert into orbek_fis.empresa (codigo_empresa, razao_social) values (8, 'Frigorífico Reclassifica')");
        banco->execute("insert into orbek_pec.parametros (codigo_empresa) values (8)");
        banco->execute("insert into orbek_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, "
                       "id_especie_gado, descricao, peso_inicial, peso_final) values "
                       "(900300001, 8, 1, 'Boi Leve', 0, 239.999), (900300002, 8, 1, 'Boi Pesado', 240, 999), "
                       "(900300003, 8, 2, 'Vaca Leve', 0, 199.999), (900300004, 8, 2, 'Vaca Pesada', 200, 999)");
        banco->execute("insert into orbek_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, "
                       "data_compra, codigo_indice, peso_morto) values (900300001, 8, 'RE', date '2031-03-01', 1, 1)");
        banco->execute("insert into orbek_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, sequencia) "
                       "values (900300001, 900300001, 8, 1)");
        banco->execute("insert into orbek_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, peso1, "
                       "peso2, id_tipificacao_gado, id_qualidade_carcaca) select 900300000 + g, 900300001, 1 + g % 2, "
                       "90 + g % 60, 90 + g % 55, 1, 1 from generate_series(1, " + std::to_string(kCarcacas) + ") g");
        banco->execute("insert into orbek_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, "
                       "sequencia_abate, id_especie, id_tipificacao, id_qualidade) select 900300000 + g, 900300001, "
                       "900300000 + g, g, 1 + g % 2, 1, 1 from generate_series(1, " + std::to_string(kCarcacas) + ") g");
        banco->execute("analyze orbek_pec.carcaca_pesagem");
        banco->execute("analyze orbek_pec.registro_abate");
        return banco;
    }();
    return *d;
}

long long comandosReclassificacao = 0;

void BM_ConfirmaReclassificacao(benchmark::State& state) {
    bench::aplicacaoOffscreen("bench_purchasing");
    db::Database& banco = baseReclassificacao();
    auto* f = ui::create<TF_ReclassificacaoPesagens>(nullptr);
    f->id_lote_abate = kLoteReclassificacao;
    f->OnShow(f);
    for (auto _ : state) {
        const long long antes = banco.statementCount();
        f->ConfirmaReclassificacao();
        comandosReclassificacao = banco.statementCount() - antes;
    }
    benchmark::DoNotOptimize(f->Q_Pesagens.RecordCount());
    f->Free();
}
BENCHMARK(BM_ConfirmaReclassificacao)->Unit(benchmark::kMillisecond)->Iterations(5);

// The figures this executable prints.
const bench::Figuras figurasPrometidasReclassificacao{"reclassificacao", "reclassificacao_statements"};

}  // namespace

namespace orbek::bench {

// The reclassification's figures (called from the executable's reportFigures).
void reportaReclassificacao() {
    const double ns = nanosPerIteration("BM_ConfirmaReclassificacao/iterations:5");
    if (ns > 0) rate("reclassificacao", kCarcacas / (ns / 1e9), "carcasses/s");
    rate("reclassificacao_statements", static_cast<double>(comandosReclassificacao), "statements");
}

}  // namespace orbek::bench
