// The tweener stepping 10,000 running tweens (x and alpha of one small source each) against a
// plain loop that does the same easing arithmetic and the same stores into the same sources.
// The per-step time must stay well under a 60 Hz frame: the bench prints it against 1 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kovra/platform/tweener/KP_Easing.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/lang/Object.hpp"
#include "support/TimingReporter.hpp"

namespace {

constexpr int kTweens = 10000;
constexpr double kTime = 600;

class Dot : public rt::Object {
  KOVRA_CLASS("bench.tweener::Dot", rt::Object)
 public:
  double x = 0;
  double alpha = 1;
  const rt::PropertyTable* propertyTable() const noexcept override {
    static const rt::PropertyTable table{
        nullptr,
        {rt::property<Dot>(
             "x", rt::PropertyKind::Number, [](const Dot& d) { return d.x; },
             [](Dot& d, double v) { d.x = v; }),
         rt::property<Dot>(
             "alpha", rt::PropertyKind::Number, [](const Dot& d) { return d.alpha; },
             [](Dot& d, double v) { d.alpha = v; })}};
    return &table;
  }
};

std::vector<std::unique_ptr<Dot>> makeDots() {
  std::vector<std::unique_ptr<Dot>> dots;
  for (int i = 0; i < kTweens; ++i) {
    dots.push_back(std::make_unique<Dot>());
    dots.back()->x = i % 640;
  }
  return dots;
}

void BM_TweenerStep(benchmark::State& state) {
  auto dots = makeDots();
  KP_Tweener tweener;
  // Forward and back for ever, so every step moves every tween.
  for (auto& d : dots)
    tweener.addTween(d.get(), {{"x", d->x + 300}, {"alpha", 0}},
                     {.time = kTime, .reverse = true, .repeat = true});
  for (auto _ : state) tweener.update();
  benchmark::DoNotOptimize(dots.front()->x);
  state.counters["tweens"] = kTweens;
}

// The same work by hand: per source two eased values from whole-number and real start values
// and changes, stored into the same objects, the frame running forward and back.
void BM_PlainLoop(benchmark::State& state) {
  auto dots = makeDots();
  struct Motion {
    Dot* dot;
    double xStart, xChange, alphaStart, alphaChange;
  };
  std::vector<Motion> motions;
  for (auto& d : dots) motions.push_back({d.get(), double(rt::toInt32(d->x)), 300, 1, -1});
  KP_EaseFunction ease = &KP_Easing::linear;
  benchmark::DoNotOptimize(ease);
  int frame = 0;
  bool back = false;
  for (auto _ : state) {
    frame += back ? -1 : 1;
    for (const Motion& m : motions) {
      m.dot->x = ease(frame, m.xStart, m.xChange, kTime);
      m.dot->alpha = ease(frame, m.alphaStart, m.alphaChange, kTime);
    }
    if (frame >= kTime) back = true;
    if (frame <= 0) back = false;
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(dots.front()->x);
}

BENCHMARK(BM_TweenerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bench::TimingReporter reporter(bench::TimingReporter::Key::functionOrMedian);
  if (!bench::runBenchmarks(argc, argv, reporter)) return 1;
  const double step = reporter.nanoseconds["BM_TweenerStep"];
  const double plain = reporter.nanoseconds["BM_PlainLoop"];
  if (step > 0 && plain > 0) {
    std::printf("tweener step of %d tweens: %.3f ms (budget 1 ms: %s)\n", kTweens, step / 1e6,
                step < 1e6 ? "within" : "OVER");
    std::printf("per tween: tweener %.1f ns, plain loop %.1f ns, ratio tweener/plain %.2f\n", step / kTweens,
                plain / kTweens, step / plain);
  }
  return 0;
}
