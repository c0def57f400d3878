// Start-up of the program a player starts: from the process's start to the first frame of play,
// against the atlas bake alone, both as the program measures them in one headless run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TimingReporter.hpp"

namespace {

// Times left at 0 mean that the timing line was never read, and the benchmarks treat that as a
// failed run.
struct Startup {
  double toPlayMs = 0;
  double bakeMs = 0;
  std::string output;
};

Startup runOnce() {
  const std::string saves = (std::filesystem::temp_directory_path() / "brakmoor-bench-saves").string();
  // Standard error is merged into the pipe, so the timing line is found on either stream and error
  // messages end up in output.
  const std::string command = std::string("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + BRAKMOOR_EXE +
                              " --headless --level 1 --frames 2 --stats --save-dir " + saves + " 2>&1";
  Startup result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe)) {
    result.output += line;
    double play = 0, bake = 0;
    // Only a line that yields both numbers counts; the others are just kept in output. If several
    // match, the last one wins.
    if (std::sscanf(line, "brakmoor: %lf ms from start to the first frame of play, %lf ms", &play, &bake) ==
        2) {
      result.toPlayMs = play;
      result.bakeMs = bake;
    }
  }
  pclose(pipe);
  return result;
}

void BM_StartupToFirstFrameOfPlay(benchmark::State& state) {
  double bake = 0, rest = 0;
  for (auto _ : state) {
    Startup run = runOnce();
    if (run.toPlayMs <= 0) {
      state.SkipWithError(("the program did not reach play: " + run.output).c_str());
      return;
    }
    // Manual time is given in seconds, hence the division: 850 ms becomes 0.85.
    state.SetIterationTime(run.toPlayMs / 1000);
    bake += run.bakeMs;
    rest += run.toPlayMs - run.bakeMs;
  }
  // kAvgIterations divides the sums by the number of iterations, giving the mean per run.
  state.counters["bake_ms"] = benchmark::Counter(bake, benchmark::Counter::kAvgIterations);
  state.counters["rest_ms"] = benchmark::Counter(rest, benchmark::Counter::kAvgIterations);
}

void BM_AtlasBakeAlone(benchmark::State& state) {
  for (auto _ : state) {
    // This also runs the whole program, but only the bake's share is reported as its time.
    Startup run = runOnce();
    if (run.bakeMs <= 0) {
      state.SkipWithError(("the program did not bake: " + run.output).c_str());
      return;
    }
    state.SetIterationTime(run.bakeMs / 1000);
  }
}

// The iteration count and manual timing become part of the reported name, so the keys in main must
// change along with them.
BENCHMARK(BM_StartupToFirstFrameOfPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AtlasBakeAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  bench::TimingReporter reporter;
  if (!bench::runBenchmarks(argc, argv, reporter)) return 1;
  const double toPlay = reporter.nanoseconds["BM_StartupToFirstFrameOfPlay/iterations:5/manual_time"];
  const double bake = reporter.nanoseconds["BM_AtlasBakeAlone/iterations:5/manual_time"];
  // If either time is missing, no ratio is printed.
  if (toPlay > 0 && bake > 0)
    std::printf(
        "start-up to the first frame of play %.1f ms, atlas bake alone %.1f ms: start-up / bake %.2f\n",
        toPlay / 1e6, bake / 1e6, toPlay / bake);
  return 0;
}
