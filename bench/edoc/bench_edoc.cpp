// The NF-e text of a batch of 50 outgoing notes of 100 items each (duplicates, card payment,
// fuel-origin and export parts on some items, every item taxed), composed against the demo database
// on one core over the system's field queries: the demo's recipient, company and product, each note
// with its own access key.
#include "bench/support/bench.h"
#include "edoc/nfe/tx2_nfe.h"
#include "platform/db/db.h"
#include "frame/rotinas.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orbek;

// Times the composing of a whole batch of notes and, separately, the queries behind it, so that
// one can be set against the other. The data is inserted once, on the first call for the database
// and ahead of the timed loops, and both benchmarks ask for the same note ids. The composing run
// stores its texts, so each iteration sits in a transaction that is rolled back and the next one
// starts from the same rows. The measured times then become notes per second and a ratio, followed
// by the TXT figures.
const int kNotas = 50;
// Each item is worth 10, and the note and card totals are written as 10 * kItens, so they agree
// with the items whatever count this gives.
const int kItens = orbek::bench::linhas(100, 5);
constexpr long long kBase = orbek::bench::kChaveBench;  // notes kBase + 1 .. kBase + 50

// Later calls return the same open connection and insert nothing. The note and item inserts have
// no conflict clause, so their ids above kBase must be free beforehand.
db::Database& baseNotas() {
    static std::unique_ptr<db::Database> d;
    if (!d) {
        d = std::make_unique<db::Database>(db::kDataBaseAlias);
        d->connect(orbek::test::connectionString());
        const std::string b = std::to_string(kBase), n = std::to_string(kNotas), i = std::to_string(kItens);
        d->execute("insert into orbek_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (" + b +
                   ", 'CARTAO', 'CT') on conflict do nothing");
        d->execute("insert into orbek_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, tipo_documento, codigo_empresa,"
                   " valor_total, serie, data_emissao, senha_chave_acesso, id_entidade_dest, natureza_operacao) select " + b +
                   " + g, 'D', g, 'S', 1, 10 * " + i + ", '1', timestamp '2026-12-18 10:00:00', '7' || lpad(g::text, 7, '0'), 25001,"
                   " 'VENDA' from generate_series(1, " + n + ") g");
        // Each note's key: state 51, 2612, the company's CNPJ, model 55, series 1, its number, normal
        // emission, its code (never the number itself) and the check digit.
        for (int g = 1; g <= kNotas; ++g) {
            // Must equal the senha_chave_acesso stored by the insert above, eight digits in all:
            // note 12 gives "7" + "00000" + "12" = 70000012, as '7' || lpad does.
            const std::string numero = std::to_string(g), codigo = "7" + std::string(7 - numero.size(), '0') + numero;
            // 25 fixed digits + 9 of number + 1 + 8 of code make 43, and the check digit appended
            // below makes 44. Note 12 contributes 000000012, 1 and 70000012.
            const std::string chave = "5126121122233300018155001" + std::string(9 - numero.size(), '0') + numero + "1" + codigo;
            d->execute("update orbek_nfe.nota_fiscal set chave_acesso = '" + chave + Modulo11(chave, 9, false) +
                       "' where id_nota_fiscal = " + std::to_string(kBase + g));
        }
        // Even notes get the card kind; the case has no else, so odd ones get null. The card
        // transactions below step by 2 from 2 to hit the same notes.
        d->execute("insert into orbek_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, codigo_empresa, nota_saida,"
                   " id_especie_cobranca) select " + b + " + g, " + b + " + g, 1, g, case when g % 2 = 0 then " + b +
                   " end from generate_series(1, " + n + ") g");
        d->execute("insert into orbek_fin.transacao_cartao (id_transacao_cartao, sequencial_nota_saida, meio_pagamento, bandeira,"
                   " cnpj_credenciadora, codigo_autorizacao, valor) select " + b + " + g, " + b +
                   " + g, '03', 'VISA', '01027058000191', 'A' || g, 10 * " + i + " from generate_series(2, " + n + ", 2) g");
        // Two titles per note: note 12 gets kBase + 121 and kBase + 122, due 2027-02-09 and
        // 2027-03-11. The link rows below repeat the same id formula and must change with it.
        d->execute("insert into orbek_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, data_vencimento, valor)"
                   " select " + b + " + g * 10 + p, g || '/' || p, date '2027-01-10' + p * 30, 500"
                   "  from generate_series(1, " + n + ") g cross join generate_series(1, 2) p");
        d->execute("insert into orbek_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)"
                   " select " + b + " + g * 10 + p, " + b + " + g from generate_series(1, " + n +
                   ") g cross join generate_series(1, 2) p");
        d->execute("update orbek_mat.estado set codigo_orgao_sefaz = 35 where uf = 'SP'");
        d->execute("insert into orbek_mat.estado (uf, nome, codigo_orgao_sefaz) values ('SP', 'São Paulo', 35)"
                   " on conflict (uf) do update set codigo_orgao_sefaz = 35");
        d->execute("insert into orbek_ven.produto_origem_combustivel (sequencial_produto, uf_origem, indicador_importacao,"
                   " percentual_origem) values (" + b + ", 'SP', 0, 100) on conflict do nothing");
        d->execute("insert into orbek_ven.produto (sequencial_produto, codigo_produto, descricao, id_classificacao_fiscal) values (" +
                   b + ", 'DIESEL', 'Óleo diesel', 9101) on conflict do nothing");
        // Of 100 items, 10 use the fuel product (k = 10, 20, ...) and 4 carry a drawback number
        // (25, 50, 75, 100), so 50 and 100 have both. Ids step by 1000 per note, which keeps them
        // distinct up to 1000 items. Taxes follow from the base of 10: 12% is 1.2, 1.65% rounds to
        // 0.17, 7.6% is 0.76.
        d->execute("insert into orbek_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, sequencial_produto,"
                   " numero_drawback, quantidade, valor_unitario, total_item, unidade, cfop, cst_icms, base_icms, aliquota_icms,"
                   " valor_icms, cst_pis, base_pis, aliquota_pis, valor_pis, cst_cofins, base_cofins, aliquota_cofins, valor_cofins)"
                   " select " + b + " + g * 1000 + k, " + b + " + g, k, 'P' || k, case when k % 10 = 0 then " + b +
                   " else 9101 end, case when k % 25 = 0 then '202690123' end, 1, 10, 10, 'KG', '6101', '000', 10, 12, 1.2,"
                   " '01', 10, 1.65, 0.17, '01', 10, 7.6, 0.76"
                   "  from generate_series(1, " + n + ") g cross join generate_series(1, " + i + ") k");
        // Refreshes the planner's statistics after the bulk inserts, so the timed queries are not
        // planned on stale row counts.
        d->execute("analyze");
    }
    return *d;
}

std::vector<double> notasDoLote() {
    std::vector<double> lote;
    for (int g = 1; g <= kNotas; ++g) lote.push_back(static_cast<double>(kBase + g));
    return lote;
}

void BM_TX2Notas(benchmark::State& state) {
    db::Database& banco = baseNotas();
    FonteCamposNFeBanco fonte("P", "ORBEK");
    ContextoNFe contexto;
    // A fixed clock, one day after the notes' emission date, keeps the run independent of the day
    // it is made.
    contexto.agora = db::DateTime::fromParts(2026, 12, 19, 12, 0, 0);
    long long linhas = 0;
    for (auto _ : state) {
        banco.StartTransaction();  // the stored texts go back after each batch
        std::vector<TNFe> notas;
        for (const double id : notasDoLote()) {
            TNFe n;
            n.id_nota = id;
            notas.push_back(std::move(n));
        }
        // The lines land in each note's NFe; recusas runs parallel to notas, with an empty entry
        // for a note that was not refused.
        const std::vector<std::string> recusas = gerarTX2NFeLote(notas, contexto, fonte);
        // The texts read below are already in memory, so undoing the stored copies first loses
        // nothing.
        banco.Rollback();
        std::string textos;
        for (std::size_t i = 0; i < notas.size(); ++i) {
            if (!recusas[i].empty()) state.SkipWithError(recusas[i].c_str());
            linhas += static_cast<long long>(notas[i].NFe.size());
            // Joined in every iteration even when no file is asked for, so the variable adds only
            // the file write to the measured time. The file is truncated on each open and ends up
            // holding the last batch.
            for (const std::string& l : notas[i].NFe) textos += l + "\n";
        }
        // ORBEK_BENCH_TX2_TEXTOS names a file for the batch's texts (to compare them across changes).
        if (const char* arquivo = std::getenv("ORBEK_BENCH_TX2_TEXTOS")) std::ofstream(arquivo, std::ios::binary) << textos;
    }
    benchmark::DoNotOptimize(linhas);
}
// The fixed count adds "/iterations:3" to the benchmark's name, and reportFigures looks it up by
// that full name: change both together.
BENCHMARK(BM_TX2Notas)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same batch's statements run bare: every row read, nothing composed or stored.
void BM_TX2ConsultasNotas(benchmark::State& state) {
    // Called only to have the data in place and the connection open before the loop.
    baseNotas();
    FonteCamposNFeBanco fonte("P", "ORBEK");
    for (auto _ : state) {
        fonte.lote(notasDoLote());
        fonte.lerLoteSemCompor();
    }
}
BENCHMARK(BM_TX2ConsultasNotas)->Unit(benchmark::kMillisecond)->Iterations(3);

const bench::Figuras figurasPrometidasEdoc{"tx2_notes", "tx2_vs_queries"};

} // namespace

namespace orbek::bench {
void reportaFigurasNFeTXT();  // bench_edoc_txt.cpp
}

void orbek::bench::reportFigures() {
    // Goals: at least 200 notes per second on one core, composing at most half again what the bare
    // statements cost.
    const double ns = nanosPerIteration("BM_TX2Notas/iterations:3");
    // 50 notes per iteration: 250 ms is 2.5e8 ns, and 50 * 1e9 / 2.5e8 gives 200 notes/s, exactly
    // the goal.
    if (ns > 0) rate("tx2_notes", kNotas * 1e9 / ns, "notes/s");
    // Needs both times, so running one benchmark alone leaves the ratio out. 250 ms against 200 ms
    // prints 1.25, within the 1.5 allowed.
    if (const double consultas = nanosPerIteration("BM_TX2ConsultasNotas/iterations:3"); ns > 0 && consultas > 0)
        ratio("tx2_vs_queries", ns / consultas);
    reportaFigurasNFeTXT();
}
