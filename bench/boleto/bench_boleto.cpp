// Barcode plus digitable line of filled titles of several banks, on one core.
#include "bench/support/bench.h"
#include "boleto/bo_modelo.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<orbek::TboTitulo>> titulosPreenchidos()
{
    std::vector<std::unique_ptr<orbek::TboTitulo>> ts;
    int n = 0;
    for (const char* banco : {"001", "341", "237", "104", "756", "707", "021", "033", "748", "399", "422", "745"}) {
        auto t = std::make_unique<orbek::TboTitulo>();
        auto& conta = t->Cedente.ContaBancaria;
        conta.Banco.SetCodigo(banco);
        conta.CodigoAgencia = "0057";
        conta.DigitoAgencia = "1";
        conta.NumeroConta = "1234567";
        conta.DigitoConta = "8";
        conta.PostoAgencia = "02";
        t->Cedente.CodigoCedente = "123456";
        t->Cedente.DigitoCodigoCedente = "7";
        t->Cedente.CodigoConvenio = "123456";
        t->NossoNumero = std::to_string(10000000 + 7919 * ++n);
        t->Carteira = "09";
        t->Parcela = "001";
        t->DataVencimento = QDateTime(QDate(2025, 3, 10).addDays(n), QTime(0, 0));
        t->ValorDocumento = 1234.56 * n;
        ts.push_back(std::move(t));
    }
    return ts;
}

void BM_BarcodeLine(benchmark::State& state)
{
    auto ts = titulosPreenchidos();
    std::size_t i = 0;
    for (auto _ : state) {
        orbek::TboTitulo& t = *ts[i++ % ts.size()];
        const orbek::TboCodigoBarras cb = t.CodigoBarra();
        const std::string linha = cb.LinhaDigitavel();
        benchmark::DoNotOptimize(linha.data());
        benchmark::DoNotOptimize(cb.Codigo.data());
    }
}
BENCHMARK(BM_BarcodeLine);

} // namespace

void orbek::bench::reportFigures()
{
    const double ns = nanosPerIteration("BM_BarcodeLine");
    if (ns > 0)
        rate("barcode_line", 1e9 / ns, "pairs/s");
}
