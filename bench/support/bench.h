#pragma once
// Figures a benchmark executable prints after Google Benchmark's own table.
#include <initializer_list>
#include <string>
#include <vector>

namespace orbek::bench {

// Keys of benchmark fixtures start here: no template or demo row uses keys of nine digits from
// 900,000,000 on, so a fixture never collides with the data its database was cloned with.
constexpr long long kChaveBench = 900000000;

// Records "ratio <name>: <value>" (measured / baseline of the same run; lower is better).
void ratio(const std::string& name, double value);
// Records "rate <name>: <value> <unit>".
void rate(const std::string& name, double value, const std::string& unit);

// Real time per iteration, in nanoseconds, of a benchmark that already ran (by its name as Google
// Benchmark reports it): the median of its repetitions (three in a normal run, one in quick mode;
// --benchmark_repetitions=N sets another count); 0 when it did not run.
double nanosPerIteration(const std::string& benchmarkName);

// The median of some figures (0 for none): what a figure measured in several runs of its own
// reports.
double median(std::vector<double> valores);

// Peak memory of a piece of work: from construction to destruction, the highest resident set of
// the process above the one it started with, in kB. The heap's free memory goes back to the system
// first, so memory a fixture freed earlier does not hide what the work takes. Each measure is kept
// under its name; peakKb(name) gives the median of them (0 when none was taken). Where memory is a
// goal a bench prints it as "rate <name>_peak_kb" (reportPeak).
class PeakMemory {
public:
    explicit PeakMemory(std::string name);
    ~PeakMemory();
    PeakMemory(const PeakMemory&) = delete;
    PeakMemory& operator=(const PeakMemory&) = delete;

private:
    std::string name_;
    long startKb_ = 0;
};
double peakKb(const std::string& name);
// Prints "rate <name>_peak_kb: <kB> kB" from the measures taken under name.
void reportPeak(const std::string& name);

// Quick mode (environment ORBEK_BENCH_QUICK=1): the run that proves every benchmark still runs and
// prints its figures, in seconds. Fixtures then use the smallest row counts that still exercise
// each path, and Google Benchmark's minimum time is tiny. Figures of a quick run mean nothing.
bool rapido();
// A fixture's row count: n in a normal run, n / 100 (at least minimo) in quick mode.
int linhas(int n, int minimo = 5);

// The figures an executable promises (one object at file scope per source). The run fails, after
// printing what it has, when a promised figure was not printed or is not a finite number.
struct Figuras {
    Figuras(std::initializer_list<const char*> nomes);
};

// Hook run after all benchmarks: a bench executable defines it to compute its figures from
// nanosPerIteration() and report them with ratio()/rate().
void reportFigures();

} // namespace orbek::bench
