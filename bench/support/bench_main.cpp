// Main of every bench_<area>: runs the benchmarks, keeps their timings, then prints the figures.
#include "bench/support/bench.h"
#include "platform/db/value.h"
#include "tests/support/test_database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <malloc.h>
#include <map>
#include <set>
#include <vector>

namespace orbek::bench {
namespace {

// Runs the registered benchmarks and prints figures derived from them. Recorder stores the time of
// each repetition in timings while the benchmarks run; afterwards reportFigures reads the medians
// through nanosPerIteration and queues lines through ratio and rate. main prints those lines last
// and returns 1 if a promised figure is missing or not finite. The shared containers have no
// locking, and a timing asked for before its benchmark ran is 0.
std::map<std::string, std::vector<double>> timings;  // per repetition
std::map<std::string, std::vector<double>> peaks;
std::vector<std::string> lines;
std::set<std::string> printed;
std::vector<std::string> bad;

// Held inside a function because Figuras objects in other sources add names during static
// initialization, whose order between sources is not fixed. The list is thus built before its
// first use.
std::vector<std::string>& promised() {
    static std::vector<std::string> p;
    return p;
}

// Passes everything to the console reporter and remembers each run's time per iteration.
class Recorder : public benchmark::ConsoleReporter {
public:
    // No colour codes: tools read the figure lines that follow the table.
    Recorder() : ConsoleReporter(OO_Tabular) {}
    // With repetitions, Google Benchmark also reports mean, median and deviation rows; the run
    // type filter keeps them out of timings. The accumulated time is in seconds for all
    // iterations: 0.2 s over 100 iterations is stored as 2,000,000 ns.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                timings[r.benchmark_name()].push_back(r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations));
        ConsoleReporter::ReportRuns(runs);
    }
};

void record(const std::string& name, const std::string& line, double value) {
    lines.push_back(line);
    printed.insert(name);
    if (!std::isfinite(value)) bad.push_back(name + " is not a finite number");
}

// A line "<key>: <n> kB" of /proc/self/status (VmRSS, VmHWM); 0 when not there.
long statusKb(const char* key) {
    std::ifstream f("/proc/self/status");
    std::string linha;
    const std::size_t n = std::strlen(key);
    while (std::getline(f, linha))
        if (linha.compare(0, n, key) == 0 && linha.size() > n && linha[n] == ':') return std::atol(linha.c_str() + n + 1);
    return 0;
}

// A benchmark's database goes even when the run ends in an uncaught exception.
[[noreturn]] void dropAndAbort() {
    // An exception from the drop is swallowed so that the abort below is still reached.
    try {
        orbek::test::dropDatabase();
    } catch (...) {
    }
    std::abort();
}

} // namespace

void ratio(const std::string& name, double value) {
    record(name, "ratio " + name + ": " + db::fixedNumber(value, 3), value);
}

void rate(const std::string& name, double value, const std::string& unit) {
    record(name, "rate " + name + ": " + db::fixedNumber(value, 1) + " " + unit, value);
}

double median(std::vector<double> valores) {
    if (valores.empty()) return 0;
    const std::size_t meio = valores.size() / 2;
    // Only partly sorts, leaving nothing larger before the middle. For 4, 1, 3, 2 the middle index
    // is 2 and holds 3; the largest value before it is 2, so the median is 2.5.
    std::nth_element(valores.begin(), valores.begin() + static_cast<std::ptrdiff_t>(meio), valores.end());
    const double alto = valores[meio];
    if (valores.size() % 2 == 1) return alto;
    return (*std::max_element(valores.begin(), valores.begin() + static_cast<std::ptrdiff_t>(meio)) + alto) / 2;
}

double nanosPerIteration(const std::string& benchmarkName) {
    auto it = timings.find(benchmarkName);
    return it == timings.end() ? 0.0 : median(it->second);
}

PeakMemory::PeakMemory(std::string name) : name_(std::move(name)) {
    // Trimming comes before the reading; otherwise free heap pages would raise the starting point
    // and hide part of the growth.
    malloc_trim(0);
    startKb_ = statusKb("VmRSS");
    // Writing 5 sets the high-water mark back to the resident set of now.
    std::ofstream("/proc/self/clear_refs") << "5";
}

PeakMemory::~PeakMemory() {
    peaks[name_].push_back(static_cast<double>(std::max(0L, statusKb("VmHWM") - startKb_)));
}

double peakKb(const std::string& name) {
    auto it = peaks.find(name);
    return it == peaks.end() ? 0.0 : median(it->second);
}

void reportPeak(const std::string& name) {
    rate(name + "_peak_kb", peakKb(name), "kB");
}

bool rapido() {
    // Read once. Unset, empty and "0" mean a normal run; any other value turns quick mode on.
    static const bool r = [] {
        const char* v = std::getenv("ORBEK_BENCH_QUICK");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return r;
}

int linhas(int n, int minimo) {
    if (!rapido()) return n;
    // In quick mode with minimo 5, 5000 gives 50, 300 gives 5, and 3 stays 3, so a fixture never
    // exceeds its normal size.
    return n / 100 > minimo ? n / 100 : (n < minimo ? n : minimo);
}

Figuras::Figuras(std::initializer_list<const char*> nomes) {
    for (const char* n : nomes) promised().emplace_back(n);
}

} // namespace orbek::bench

int main(int argc, char** argv) {
    using namespace orbek::bench;
    std::set_terminate(dropAndAbort);
    std::vector<char*> args(argv, argv + argc);
    static char quickMinTime[] = "--benchmark_min_time=0.001";
    // A figure is the median of three runs: one run on the shared machine moves by a third.
    static char threeRuns[] = "--benchmark_repetitions=3";
    bool minTimeGiven = false, repetitionsGiven = false;
    for (int i = 1; i < argc; ++i) {
        minTimeGiven |= std::strncmp(argv[i], "--benchmark_min_time", 20) == 0;
        repetitionsGiven |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    }
    if (rapido() && !minTimeGiven) args.push_back(quickMinTime);
    if (!rapido() && !repetitionsGiven) args.push_back(threeRuns);
    // Counted before the closing null pointer is added, as argc leaves it out.
    int n = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    int rc = 0;
    try {
        Recorder reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        reportFigures();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        rc = 1;
    }
    for (const auto& l : lines) std::printf("%s\n", l.c_str());
    for (const auto& p : promised())
        if (!printed.count(p)) bad.push_back(p + " was not printed");
    for (const auto& b : bad) std::fprintf(stderr, "figure %s\n", b.c_str());
    if (!bad.empty()) rc = 1;
    std::fflush(stdout);
    return rc;
}
