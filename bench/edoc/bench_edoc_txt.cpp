// The NF-e TXT batch of 200 invoiced notes of 20 items each (the demo company 124's loading list,
// customer and products), written to a temporary folder: the whole generation run, list and note
// queries, each note's observations, items, duplicates and stored text, and the file.
#include "bench/support/bench.h"
#include "edoc/nfe/nfe_txt_geracao.h"
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orbek;

// Times the complete TXT generation for a batch of invoiced notes, from the queries to the file on
// disk. The rows are inserted once, then the company's parameters are pointed at a temporary
// folder private to this process. Each iteration generates inside a transaction, rolls it back and
// empties the folder, so every run meets the same database and no earlier output. The number of
// notes written is added up and checked at the end, and the speed is printed through a function
// that the other benchmark's reportFigures calls.
const int kNotasTXT = orbek::bench::linhas(200, 5);
constexpr int kItensTXT = 20;
// The offset keeps these rows clear of the other batch's, whose highest id at 100 items is kBase +
// 50100 (note 50, item 100), while the lowest here is kChaveBench + 124001.
constexpr long long kBaseTXT = orbek::bench::kChaveBench + 124000;  // notes kBaseTXT + 1 .. + 200

db::Database& baseNotasTXT() {
    static std::unique_ptr<db::Database> d;
    if (!d) {
        d = std::make_unique<db::Database>();  // its own connection, under no alias: the run is handed it
        d->connect(orbek::test::connectionString());
        const std::string b = std::to_string(kBaseTXT), n = std::to_string(kNotasTXT), i = std::to_string(kItensTXT);
        // The total of 12 * 20 = 240 matches 20 items of quantity 1 at 12. All notes share one
        // loading list, customer and order.
        d->execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, situacao,"
                   " sequencial_categoria_pedido, data_emissao, data_saida, valor_total, sequencial_romaneio, codigo_cliente,"
                   " sequencial_pedido, total_produtos, desconto_valor, frete, despesas_acessorias, tipo_frete,"
                   " sequencial_transportadora, quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, uf_placa,"
                   " observacoes_corpo) select " + b + " + g, 124, 20000 + g, '1', 'NFE', 'N', 124001, timestamp '2026-12-18',"
                   " timestamp '2026-12-18', 12 * " + i + ", 124001, 124001, 124001, 12 * " + i + ", 0, 0, 0, 'C', 124001,"
                   " 10, 'CAIXA', 205, 200, 'MT', 'Produto sob inspeção' from generate_series(1, " + n + ") g");
        // Three tax rows per note, for types 1, 3 and 4, each with base 240 and 12% of it, 1.44 *
        // 20 = 28.8. Note 12 gets ids ending its offset in 121, 123 and 124.
        d->execute("insert into orbek_fis.tributacao_saida (sequencial_tributacao_saida, sequencial_nota_saida, codigo_tipo_imposto,"
                   " base_calculo, aliquota, valor_imposto, codigo_tipo_tributacao, imposto_debitado, codigo_natureza_operacao)"
                   " select " + b + " + g * 10 + t, " + b + " + g, t, 12 * " + i + ", 12, 1.44 * " + i + ", 1, 1.44 * " + i +
                   ", 5101 from generate_series(1, " + n + ") g cross join (values (1), (3), (4)) v(t)");
        // Odd items take product 124002 and even ones 124001. Ids step by 100 per note, so
        // kItensTXT may not exceed 100 without collisions. On a base of 12 the taxes are 1.44,
        // 0.198 rounded to 0.2 and 0.912 rounded to 0.91.
        d->execute("insert into orbek_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                   " quantidade, valor_unitario, tipo_unidade_medida, desconto, peso, codigo_natureza_operacao, aliquota_icms,"
                   " aliquota_reducao, nf_unidade, nf_cst_icms, nf_base_icms, nf_valor_icms,"
                   " nf_cst_pis, nf_base_pis, nf_aliquota_pis, nf_valor_pis, nf_cst_cofins, nf_base_cofins,"
                   " nf_aliquota_cofins, nf_valor_cofins) select " + b + " + g * 100 + k, " + b + " + g, 124001 + k % 2, 1, 12,"
                   " 'P', 0, 1, 5101, 12, 0, 'KG', '000', 12, 1.44, '01', 12, 1.65, 0.2, '01', 12, 7.6, 0.91"
                   "  from generate_series(1, " + n + ") g cross join generate_series(1, " + i + ") k");
        // Two halves of 6 * 20 = 120 add up to the note's 240, due 30 and 60 days after
        // 2027-01-10.
        d->execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, codigo_empresa,"
                   " codigo_cliente, numero_titulo, data_emissao, data_vencimento, valor, desconto) select " + b +
                   " + g * 10 + p, " + b + " + g, 124, 124001, g || '/' || p, timestamp '2026-12-18',"
                   " timestamp '2027-01-10' + p * interval '30 days', 6 * " + i + ", 0"
                   "  from generate_series(1, " + n + ") g cross join generate_series(1, 2) p");
        d->execute("insert into orbek_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,"
                   " sequencial_nota_saida) select " + b + " + g * 10 + p, " + b + " + g * 10 + p, " + b +
                   " + g from generate_series(1, " + n + ") g cross join generate_series(1, 2) p");
        // Only changes an existing row: company 124 must already have its parameters, since an
        // update that matches nothing passes silently.
        d->execute("update orbek_ven.parametros set tipo_emissor = 2, identificacao_ambiente_nfe = 2 where codigo_empresa = 124");
        d->execute("analyze");
    }
    return *d;
}

void BM_TXTNotas(benchmark::State& state) {
    db::Database& banco = baseNotasTXT();
    // The process id in the name keeps two runs at the same time from deleting each other's files.
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("orbek-bench-nfe-txt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    // Done before the loop's transactions, so their rollbacks leave the folder setting in place.
    banco.execute("update orbek_ven.parametros set pasta_destino_nfe = '" + pasta.string() + "' where codigo_empresa = 124");
    std::vector<double> notas;
    for (int g = 1; g <= kNotasTXT; ++g) notas.push_back(static_cast<double>(kBaseTXT + g));
    int escritas = 0;
    for (auto _ : state) {
        banco.StartTransaction();  // the stored texts go back after each run
        escritas += ExecutaGeracaoNFe(notas, "F", -1, 124, banco).notasEscritas;
        banco.Rollback();
        // The folder is emptied and made again within the timed loop, so this small cost is part
        // of the figure. The database rollback cannot undo files, hence the separate clean-up.
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
    }
    std::filesystem::remove_all(pasta);
    // Three iterations of 200 notes must have written 600. Any other sum marks the benchmark as
    // failed, so a run that skips notes does not pass for a fast one.
    if (escritas != kNotasTXT * static_cast<int>(state.iterations())) state.SkipWithError("notes missing from the batch");
    benchmark::DoNotOptimize(escritas);
}
// The "/iterations:3" that this adds to the name is part of the lookup in reportaFigurasNFeTXT.
BENCHMARK(BM_TXTNotas)->Unit(benchmark::kMillisecond)->Iterations(3);

const bench::Figuras figurasPrometidasEdocTXT{"txt_notes"};

} // namespace

namespace orbek::bench {
// Goal: at least 100 notes per second.
void reportaFigurasNFeTXT() {
    // 200 notes in 2 s is 200 * 1e9 / 2e9 = 100 notes/s, the goal; without a measured time nothing
    // is printed.
    if (const double ns = nanosPerIteration("BM_TXTNotas/iterations:3"); ns > 0) rate("txt_notes", kNotasTXT * 1e9 / ns, "notes/s");
}
} // namespace orbek::bench
