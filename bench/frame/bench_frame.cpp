// Speed of the check-digit routines, called once per typed or read barcode, digitable line and
// access key (and per title by the bank-file writers).
#include "bench/support/bench.h"
#include "frame/rotinas.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times each check-digit routine on one fixed input and prints its speed in millions of calls per
// second. The barcode and the digitable line describe the same title: the line is the barcode's 44
// digits regrouped, plus a check digit for each of its first three fields, 47 in all.
const std::string codigoBarras = "23796987600001234561234567890123456789012345";
const std::string linhaDigitavel = "23791234546789012345767890123457698760000123456";
const std::string corpoChave = "3524031234567800019555001000012345123456789";

// DoNotOptimize, here and below, keeps the compiler from dropping a call whose result is not used.
void BM_ValidaCodigoBarras(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(orbek::ValidaCodigoBarras(codigoBarras));
}
BENCHMARK(BM_ValidaCodigoBarras);

void BM_ValidaLinhaDigitavel(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(orbek::ValidaLinhaDigitavel(linhaDigitavel));
}
BENCHMARK(BM_ValidaLinhaDigitavel);

void BM_Modulo11ChaveAcesso(benchmark::State& state)
{
    // The input is the 43 digits of a key without its last one, which is the digit computed here.
    for (auto _ : state)
        benchmark::DoNotOptimize(orbek::Modulo11(corpoChave, 9, false));
}
BENCHMARK(BM_Modulo11ChaveAcesso);

void BM_DigitoModulo10(benchmark::State& state)
{
    // The dots and the blank are passed as they stand, so whatever the routine does with them is
    // in the time.
    for (auto _ : state)
        benchmark::DoNotOptimize(orbek::DigitoModulo("0019.37300 00001.234567", 10));
}
BENCHMARK(BM_DigitoModulo10);

void BM_DigitoModulo11(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(orbek::DigitoModulo("1234567890123", 11));
}
BENCHMARK(BM_DigitoModulo11);

// Only six digits, so its rate does not compare directly with the 43-digit key's.
void BM_DigitoModulo11Peso7(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(orbek::DigitoModulo11Peso7("123456"));
}
BENCHMARK(BM_DigitoModulo11Peso7);

// The figures this executable prints.
const orbek::bench::Figuras figurasPrometidasFrame{"barcode validation", "digitable line validation",
    "modulus 11 of an access key", "modulus 10 check digit", "modulus 11 check digit",
    "modulus 11 weight-7 check digit"};

} // namespace

namespace orbek::bench {

void reportFigures()
{
    // Names must match the registered functions exactly, with no "/iterations" suffix, since no
    // count is fixed above.
    const struct {
        const char* benchmark;
        const char* figura;
    } figuras[] = {
        {"BM_ValidaCodigoBarras", "barcode validation"},
        {"BM_ValidaLinhaDigitavel", "digitable line validation"},
        {"BM_Modulo11ChaveAcesso", "modulus 11 of an access key"},
        {"BM_DigitoModulo10", "modulus 10 check digit"},
        {"BM_DigitoModulo11", "modulus 11 check digit"},
        {"BM_DigitoModulo11Peso7", "modulus 11 weight-7 check digit"},
    };
    // 1e3 / ns is calls per second over a million: 50 ns gives 20 million/s. Benchmarks without a
    // time are skipped.
    for (const auto& f : figuras)
        if (const double ns = nanosPerIteration(f.benchmark); ns > 0)
            rate(f.figura, 1e3 / ns, "million/s");
}

} // namespace orbek::bench
