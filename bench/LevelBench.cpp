// Opening a level of nine rooms with tiles and 200 objects, and running it frame by frame, each
// against the 16.7 ms frame budget and against a raw baseline measured in the same run: the
// opening against pugixml's parse of the same text, the frame against the physics step alone.
// Both start from the text in memory, as the game's open does. The opening is what the game does
// to open a level: reading and checking the file, the rooms with their tiles, views and tile
// bodies, every object with its views and bodies, and the camera's first update; the clearing of
// the level before the next is left out. With --benchmark_repetitions the medians are compared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "kovra/platform/core/LevelTestSupport.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "support/AllocationCounter.hpp"
#include "support/TimingReporter.hpp"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60;

struct World {
  viewtest::BackEnd backEnd{true};
  std::unique_ptr<leveltest::TestGame> game = std::make_unique<leveltest::TestGame>();
  std::string level = leveltest::fixture("bench9rooms.xml");
  World() {
    rt::DebugLog::setEcho(false);
    game->constructor(std::make_unique<leveltest::TestCore>(), leveltest::gameMapOptions(),
                      std::make_unique<KP_PhysicOptions>(0, 980, 10, 10, 1.0 / 50));
  }
};

World& world() {
  static World* made = new World;
  return *made;
}

void BM_OpenLevel(benchmark::State& state) {
  World& w = world();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = bench::allocationCount();
    w.game->openLevel(w.level, 1);
    allocations += bench::allocationCount() - before;
    state.PauseTiming();
    w.game->clear();
    state.ResumeTiming();
  }
  state.counters["allocations"] = double(allocations) / double(state.iterations());
  w.game->openLevel(w.level, 1);
  state.counters["objects"] = double(w.game->core()->liveObjectCount());
  w.game->clear();
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The ratio's two sides, one after the other in every iteration, so both meet the machine as it
// is at that moment: a busy neighbour moves both, not one. Each iteration's times are kept too:
// their medians are not moved by the few iterations a neighbour interrupts.
struct Paired {
  double opening = 0, parsing = 0;
  std::vector<double> openings, parsings;
} paired;

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void BM_OpenThenParse(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    w.game->openLevel(w.level, 1);
    const double opening = secondsSince(start);
    start = Clock::now();
    {
      rt::XmlDocument xml = rt::XmlDocument::parse(w.level, "bench9rooms.xml");
      benchmark::DoNotOptimize(xml.root());
    }
    const double parsing = secondsSince(start);
    paired.parsing += parsing;
    paired.opening += opening;
    paired.parsings.push_back(parsing);
    paired.openings.push_back(opening);
    state.SetIterationTime(opening);
    w.game->clear();
  }
}

void BM_ParseLevelXml(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    rt::XmlDocument xml = rt::XmlDocument::parse(w.level, "bench9rooms.xml");
    benchmark::DoNotOptimize(xml.root());
  }
}

// Frames of a running level; the level is opened again every 600 frames, so that the crates do
// not all lie still.
void BM_RunningFrame(benchmark::State& state) {
  World& w = world();
  w.game->openLevel(w.level, 1);
  w.game->startGame();
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 600 == 0) {
      state.PauseTiming();
      w.game->restartLevel();
      state.ResumeTiming();
    }
    rt::FrameHub::main().tick();
  }
  w.game->clear();
}

void BM_PhysicsStepAlone(benchmark::State& state) {
  World& w = world();
  w.game->openLevel(w.level, 1);
  w.game->startGame();
  rt::FrameHub::main().tick();  // the bodies the camera puts into the space are in
  w.game->pauseGame();
  int step = 0;
  for (auto _ : state) {
    if (++step % 600 == 0) {
      state.PauseTiming();
      w.game->restartLevel();
      w.game->startGame();
      rt::FrameHub::main().tick();
      w.game->pauseGame();
      state.ResumeTiming();
    }
    w.game->physicSpace->step();
  }
  state.counters["bodies"] = double(w.game->physicSpace->bodies().size());
  w.game->clear();
}

// Opening and clearing a wide level, each timed alone: at ten times the objects a linear cost
// stays the same per object.
void BM_OpenWide(benchmark::State& state) {
  World& w = world();
  const std::string level = leveltest::wideLevel(int(state.range(0)));
  for (auto _ : state) {
    w.game->openLevel(level, 1);
    state.PauseTiming();
    w.game->clear();
    state.ResumeTiming();
  }
}

void BM_ClearWide(benchmark::State& state) {
  World& w = world();
  const std::string level = leveltest::wideLevel(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    w.game->openLevel(level, 1);
    state.ResumeTiming();
    w.game->clear();
  }
}

BENCHMARK(BM_OpenLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWide)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearWide)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLevelXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenThenParse)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunningFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bench::TimingReporter reporter(bench::TimingReporter::Key::functionOrMedian);
  if (!bench::runBenchmarks(argc, argv, reporter)) return 1;
  const auto ms = [&](const char* name) { return reporter.nanoseconds[name] / 1e6; };
  const auto ratio = [&](const char* ours, const char* peer) {
    const double p = reporter.nanoseconds[peer];
    return p > 0 ? reporter.nanoseconds[ours] / p : 0.0;
  };
  // A row whose benchmarks a filter left out is not printed.
  const auto ran = [&](const std::string& name) {
    const auto found = reporter.nanoseconds.find(name);
    return found != reporter.nanoseconds.end() && found->second > 0;
  };
  std::printf("level of 9 rooms and 200 objects, frame budget %.1f ms:\n", kFrameBudgetMs);
  if (ran("BM_OpenLevel") && ran("BM_ParseLevelXml"))
    std::printf(
        "  open: %.3f ms = %.2f frame budgets; %.1f times pugixml's parse of the same file (%.3f ms)\n",
        ms("BM_OpenLevel"), ms("BM_OpenLevel") / kFrameBudgetMs, ratio("BM_OpenLevel", "BM_ParseLevelXml"),
        ms("BM_ParseLevelXml"));
  if (paired.parsing > 0)
    std::printf("  open and parse one after the other in each iteration: %.1f times (medians: %.1f)\n",
                paired.opening / paired.parsing, median(paired.openings) / median(paired.parsings));
  if (ran("BM_RunningFrame") && ran("BM_PhysicsStepAlone"))
    std::printf(
        "  running frame: %.3f ms = %.1f%% of the budget; %.2f times the physics step alone (%.3f ms)\n",
        ms("BM_RunningFrame"), 100 * ms("BM_RunningFrame") / kFrameBudgetMs,
        ratio("BM_RunningFrame", "BM_PhysicsStepAlone"), ms("BM_PhysicsStepAlone"));
  const auto perObjectGrowth = [&](const char* name) {
    const std::string small = std::string(name) + "/2000", large = std::string(name) + "/20000";
    return reporter.nanoseconds[large] / 10 / reporter.nanoseconds[small];
  };
  if (ran("BM_OpenWide/2000") && ran("BM_OpenWide/20000") && ran("BM_ClearWide/2000") &&
      ran("BM_ClearWide/20000"))
    std::printf("  one room of 20,000 objects against 2,000, time per object: open x%.2f, clear x%.2f\n",
                perObjectGrowth("BM_OpenWide"), perObjectGrowth("BM_ClearWide"));
  return 0;
}
