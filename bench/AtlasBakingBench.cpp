// Baking the atlas fixture art set (clips of 1, 10 and 100 frames, two large pictures, about 130
// frames on two pages) against the work that cannot be avoided: drawing the same frames through
// the art library, each into a bitmap of its own. Each iteration times both, one after the
// other; the ratio shows what measuring, packing, page handling and the descriptions add. A
// second run (drawing only, same layout) is timed the same way. With repetitions the ratios
// printed last are the medians over them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kovra/platform/textures/KP_DynamicAtlas.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/stage/Clock.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> kPadded{"Dot",     "Ring",     "Blink", "Frac",    "Spinner",
                                       "Counter", "Backdrop", "Panel", "Quarters"};
const std::vector<std::string> kUnpadded{"Ring", "Frac"};

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The frames as the atlas measured them, each with a clip posed at it.
struct DirectFrames {
  struct Frame {
    std::unique_ptr<rt::ArtClip> clip;
    rt::Rectangle bounds;
  };
  explicit DirectFrames(const KP_DynamicAtlas& atlas) {
    for (const auto& child : atlas.childs())
      for (std::uint32_t i = 0; i < child->totalFrames(); ++i) {
        auto clip = rt::ArtLibrary::main().make(child->clipName());
        clip->gotoAndStop(int(i) + 1);
        frames.push_back({std::move(clip), child->boundsVector()[i]});
      }
  }
  void draw() const {
    for (const Frame& f : frames) {
      rt::BitmapData bitmap(int(f.bounds.width), int(f.bounds.height));
      bitmap.draw(*f.clip, rt::Matrix{1, 0, 0, 1, -f.bounds.x, -f.bounds.y});
      benchmark::DoNotOptimize(bitmap.image().pixels.data());
    }
  }
  std::vector<Frame> frames;
};

std::unique_ptr<KP_DynamicAtlas> bake() {
  auto atlas = std::make_unique<KP_DynamicAtlas>("Bench", "ld");
  atlas->loadFromArray(kPadded);
  atlas->loadFromArray(kUnpadded, false);
  atlas->startRendering();
  return atlas;
}

struct Setup {
  Setup() {
    rt::ArtLibrary::setMain(rt::ArtLibrary::load(std::string(KOVRA_FIXTURES) + "/atlas/library.xml"));
    // A clock that never moves: every run ends inside startRendering.
    rt::FrameHub::main().setClock(std::make_shared<rt::ManualClock>());
  }
};

void BM_BakeFirstRun(benchmark::State& state) {
  static Setup setup;
  DirectFrames direct(*bake());
  double baking = 0, drawing = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    auto atlas = bake();
    double t = secondsSince(start);
    baking += t;
    state.SetIterationTime(t);
    start = Clock::now();
    direct.draw();
    drawing += secondsSince(start);
    benchmark::DoNotOptimize(atlas.get());
  }
  state.counters["frames"] = double(direct.frames.size());
  state.counters["direct_ms"] = drawing * 1e3 / double(state.iterations());
  state.counters["ratio"] = baking / drawing;
}

void BM_BakeSecondRun(benchmark::State& state) {
  static Setup setup;
  auto atlas = bake();
  DirectFrames direct(*atlas);
  double baking = 0, drawing = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    atlas->startRendering();
    double t = secondsSince(start);
    baking += t;
    state.SetIterationTime(t);
    start = Clock::now();
    direct.draw();
    drawing += secondsSince(start);
  }
  state.counters["direct_ms"] = drawing * 1e3 / double(state.iterations());
  state.counters["ratio"] = baking / drawing;
}

BENCHMARK(BM_BakeFirstRun)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_BakeSecondRun)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

// Keeps each benchmark's ratio as reported: with repetitions, the median over them, so one
// repetition slowed by a busy neighbour does not decide the figure.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
        if (auto ratio = run.counters.find("ratio"); ratio != run.counters.end())
          ratios[run.run_name.function_name] = ratio->second.value;
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> ratios;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("atlas baking / direct drawing: first run (measure, pack, draw) %.3f, second run (draw) %.3f\n",
              reporter.ratios["BM_BakeFirstRun"], reporter.ratios["BM_BakeSecondRun"]);
  return 0;
}
