// Main of every bench_<area>: runs the benchmarks, keeps their timings, then prints the figures.
#include "bench/support/bench.h"
#include "platform/db/value.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace orbek::bench {
namespace {

std::map<std::string, double> timings;
std::vector<std::string> lines;

// Passes everything to the console reporter and remembers each run's time per iteration.
class Recorder : public benchmark::ConsoleReporter {
public:
    // No colour codes: tools read the figure lines that follow the table.
    Recorder() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                timings[r.benchmark_name()] = r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

void ratio(const std::string& name, double value) {
    lines.push_back("ratio " + name + ": " + db::fixedNumber(value, 3));
}

void rate(const std::string& name, double value, const std::string& unit) {
    lines.push_back("rate " + name + ": " + db::fixedNumber(value, 1) + " " + unit);
}

double nanosPerIteration(const std::string& benchmarkName) {
    auto it = timings.find(benchmarkName);
    return it == timings.end() ? 0.0 : it->second;
}

} // namespace orbek::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    orbek::bench::Recorder reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    orbek::bench::reportFigures();
    for (const auto& l : orbek::bench::lines) std::printf("%s\n", l.c_str());
    return 0;
}
