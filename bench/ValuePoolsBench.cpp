// Taking and returning pooled framework objects against making and freeing them on the heap, the
// way the cameras take a handful of cell bounds and cell points on every update.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kovra/platform/data/KP_CellBounds.hpp"
#include "kovra/platform/data/KP_CellPoint.hpp"
#include "kovra/platform/data/KP_Pool.hpp"
#include "support/AllocationCounter.hpp"
#include "support/TimingReporter.hpp"

namespace {

// Each benchmark holds a whole batch before returning any of it, so the pools must supply 16
// separate objects, not the same one over and over.
constexpr int kBatch = 16;

// Allocations per batch of the pool once it holds a batch: steady use should make none.
double poolAllocationsPerBatch = -1;

class Joint : public rt::Object {
  KOVRA_CLASS("bench.joints::Joint", rt::Object)
 public:
  double anchor = 0;
};

void BM_CellBoundsFreeList(benchmark::State& state) {
  KP_CellBounds* taken[kBatch];
  for (auto _ : state) {
    for (auto*& b : taken) {
      b = KP_CellBounds::create();
      b->setColsRange(1, 30);
    }
    benchmark::DoNotOptimize(taken);
    for (auto* b : taken) b->dispose();
  }
}

void BM_CellBoundsHeap(benchmark::State& state) {
  std::unique_ptr<KP_CellBounds> taken[kBatch];
  for (auto _ : state) {
    for (auto& b : taken) {
      b = std::make_unique<KP_CellBounds>();
      // The arrow calls the object's own reset, while the dot in the loop below frees the object.
      b->reset();
      b->setColsRange(1, 30);
    }
    benchmark::DoNotOptimize(taken);
    for (auto& b : taken) b.reset();
  }
}

void BM_CellPointFreeList(benchmark::State& state) {
  KP_CellPoint* taken[kBatch];
  for (auto _ : state) {
    // The columns are fractional, such as 15 * 52.5 / 52 = 15.14 for the last point, and the rows
    // run from 0 to -15. BM_CellPointHeap uses the same values.
    for (int i = 0; i < kBatch; ++i) taken[i] = KP_CellPoint::create(i * 52.5 / 52, -i);
    benchmark::DoNotOptimize(taken);
    for (auto* c : taken) c->dispose();
  }
}

void BM_CellPointHeap(benchmark::State& state) {
  std::unique_ptr<KP_CellPoint> taken[kBatch];
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) taken[i] = std::make_unique<KP_CellPoint>(i * 52.5 / 52, -i);
    benchmark::DoNotOptimize(taken);
    for (auto& c : taken) c.reset();
  }
}

void BM_ClassPool(benchmark::State& state) {
  Joint* taken[kBatch];
  // Shared by the warm-up and the timed loop, so the warm-up leaves exactly one batch of returned
  // objects for the loop to take.
  const auto takeAndReturn = [&taken] {
    for (auto*& j : taken) j = KP_Pool::create<Joint>();
    benchmark::DoNotOptimize(taken);
    for (auto* j : taken) KP_Pool::dispose(j);
  };
  // Must come before the count is read, or the allocations that first fill the pool would be
  // charged to steady use.
  takeAndReturn();
  const long long before = bench::allocationCount();
  for (auto _ : state) takeAndReturn();
  poolAllocationsPerBatch = double(bench::allocationCount() - before) / double(state.iterations());
}

void BM_ClassHeap(benchmark::State& state) {
  std::unique_ptr<Joint> taken[kBatch];
  for (auto _ : state) {
    for (auto& j : taken) j = std::make_unique<Joint>();
    benchmark::DoNotOptimize(taken);
    for (auto& j : taken) j.reset();
  }
}

BENCHMARK(BM_CellBoundsFreeList);
BENCHMARK(BM_CellBoundsHeap);
BENCHMARK(BM_CellPointFreeList);
BENCHMARK(BM_CellPointHeap);
BENCHMARK(BM_ClassPool);
BENCHMARK(BM_ClassHeap);

}  // namespace

int main(int argc, char** argv) {
  bench::TimingReporter reporter;
  if (!bench::runBenchmarks(argc, argv, reporter)) return 1;
  // Below 1 the pooled way is faster. A heap time of 0 gives 0.0 instead of a division by zero.
  auto ratio = [&](const char* ours, const char* heap) {
    const double h = reporter.nanoseconds[heap];
    return h > 0 ? reporter.nanoseconds[ours] / h : 0.0;
  };
  std::printf("time pooled/heap for %d objects: cell bounds %.2f, cell points %.2f, KP_Pool %.2f\n", kBatch,
              ratio("BM_CellBoundsFreeList", "BM_CellBoundsHeap"),
              ratio("BM_CellPointFreeList", "BM_CellPointHeap"), ratio("BM_ClassPool", "BM_ClassHeap"));
  std::printf("KP_Pool allocations per batch in steady use: %.3f\n", poolAllocationsPerBatch);
  return 0;
}
