#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Prints the usual table (without colour codes, for logs) and keeps each benchmark's real time
// per iteration in nanoseconds, whatever time unit it reports in, for the ratios printed after.
class TimingReporter : public benchmark::ConsoleReporter {
 public:
  enum class Key {
    fullName,          // "BM_Name/arg/manual_time"; every run
    functionOrMedian,  // "BM_Name" ("BM_Name/arg" with arguments); with repetitions the median stands
  };
  explicit TimingReporter(Key key = Key::fullName) : ConsoleReporter(OO_Tabular), key_(key) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double ns = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      if (key_ == Key::fullName) {
        if (run.run_type == Run::RT_Iteration) nanoseconds[run.benchmark_name()] = ns;
      } else if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        const std::string& args = run.run_name.args;
        nanoseconds[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = ns;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  std::map<std::string, double> nanoseconds;

 private:
  Key key_;
};

// Runs the benchmarks the command line selects through `reporter`; false when the command line
// holds arguments Google Benchmark does not know (it has said which).
inline bool runBenchmarks(int& argc, char** argv, benchmark::BenchmarkReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

}  // namespace bench
