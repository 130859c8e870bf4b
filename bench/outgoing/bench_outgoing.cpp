// A 10,000-item note in memory (KG and UN lines, discounts, IPI, DIFAL, monophasic CST 015) valued
// item by item and totalled, as every item save recomputes the whole note; and the statements one
// such valuation sends on the screens' connection (none: the engine reads no database).
#include "bench/support/bench.h"
#include "outgoing/valores_item_nota.h"
#include "platform/db/db.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace orbek;

const int kItensBench = orbek::bench::linhas(10000);

std::vector<ValoresItemNota> notaBench() {
    std::vector<ValoresItemNota> itens(static_cast<std::size_t>(kItensBench));
    for (int n = 0; n < kItensBench; ++n) {
        ValoresItemNota& I = itens[static_cast<std::size_t>(n)];
        I.Unidade = n % 2 ? "KG" : "UN";
        I.UnidadeTributavel = "UN";
        I.Quantidade = 1 + n % 7;
        I.Peso = 10.125 + n % 13;
        I.ValorUnitario = 3.47 + n % 11;
        I.CampoDesconto = n % 3 == 0 ? "PERC" : (n % 3 == 1 ? "VALOR" : "");
        I.DescontoPercentual = 5;
        I.DescontoValor = 1.5;
        I.Ipi = n % 4 == 0 ? 10 : 0;
        I.Icms = 12;
        I.ReducaoBaseIcms = n % 5 == 0 ? 33.33 : 0;
        I.AliquotaPis = 1.65;
        I.AliquotaCofins = 7.6;
        I.DespesasNota = 250;
        I.ValorTotalProdutosNota = 500000;
        I.AliqInternaUfDestino = n % 6 == 0 ? 18 : 0;
        I.PercentualCombatePobreza = 2;
        I.NaoContribuinte = true;
        I.MudouQuantidade = true;
        if (n % 10 == 0) {
            I.Cst = "015";
            I.CstMonofasica = true;
            I.SequencialProduto = 1;
            I.PainelMonofasicoVisivel = true;
            I.PercentualIndiceMistura = 12;
            I.AdRemIcmsReten = 1.2;
        }
    }
    return itens;
}

// Every item valued (DIFAL where it has an internal rate) and the note totalled.
double valoraNota(std::vector<ValoresItemNota>& itens, std::vector<ItemTotalNota>& totais) {
    for (std::size_t k = 0; k < itens.size(); ++k) {
        ValoresItemNota& I = itens[k];
        Valor_Total(I);
        if (I.AliqInternaUfDestino > 0) CalculaDifal(I);
        ItemTotalNota& t = totais[k];
        t.Unidade = I.Unidade;
        t.Quantidade = I.Quantidade;
        t.Peso = I.Peso;
        t.ValorUnitario = I.ValorUnitario;
        t.ValorTotal = I.ValorTotal;
        t.DescontoValor = I.DescontoValor;
        t.DescontoPercentual = I.DescontoPercentual;
        t.IpiValor = I.IpiValor;
    }
    TotaisNota nota;
    nota.DespesasAcessorias = 250;
    Calcula_Valores(nota, totais);
    return nota.ValorTotal;
}

void BM_ValoresItens(benchmark::State& state) {
    const std::vector<ValoresItemNota> base = notaBench();
    std::vector<ValoresItemNota> itens;
    std::vector<ItemTotalNota> totais(base.size());
    for (auto _ : state) {
        itens = base;
        benchmark::DoNotOptimize(valoraNota(itens, totais));
    }
}
BENCHMARK(BM_ValoresItens);

const orbek::bench::Figuras figurasPrometidasOutgoing{"item_values", "item_values_statements"};

} // namespace

void orbek::bench::reportFigures() {
    if (const double ns = nanosPerIteration("BM_ValoresItens"); ns > 0) rate("item_values", kItensBench * 1e9 / ns, "items/s");
    // One valuation with the screens' connection open: what it sends there.
    db::Database banco(db::kDataBaseAlias);
    banco.connect(orbek::test::connectionString());
    banco.resetStatementCount();
    std::vector<ValoresItemNota> itens = notaBench();
    std::vector<ItemTotalNota> totais(itens.size());
    benchmark::DoNotOptimize(valoraNota(itens, totais));
    rate("item_values_statements", static_cast<double>(banco.statementCount()), "statements");
}
