#pragma once
// Figures a benchmark executable prints after Google Benchmark's own table.
#include <string>

namespace orbek::bench {

// Records "ratio <name>: <value>" (measured / baseline of the same run; lower is better).
void ratio(const std::string& name, double value);
// Records "rate <name>: <value> <unit>".
void rate(const std::string& name, double value, const std::string& unit);

// Mean real time per iteration, in nanoseconds, of a benchmark that already ran (by its name as
// Google Benchmark reports it); 0 when it did not run.
double nanosPerIteration(const std::string& benchmarkName);

// Hook run after all benchmarks: a bench executable defines it to compute its figures from
// nanosPerIteration() and report them with ratio()/rate().
void reportFigures();

} // namespace orbek::bench
