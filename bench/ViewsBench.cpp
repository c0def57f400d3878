// Making and dropping sprite views the way screens and level objects do, against making and
// freeing the scene graph's own image nodes. The views come from their free lists, so after a
// warm-up they must not allocate at all: a replaced global operator new counts every
// allocation made while the measured loops run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/gpu/GpuContext.hpp"
#include "runtime/gpu/Image.hpp"
#include "runtime/stage/Stage.hpp"
#include "runtime/stage/sdl/Window.hpp"
#include "support/AllocationCounter.hpp"
#include "support/TimingReporter.hpp"

namespace {

constexpr int kViews = 10000;
const rt::ClassInfo kBox{"Box", &rt::Object::staticClassInfo()};

struct Gpu {
  Gpu() : window(stage, rt::Window::headlessOptions(64, 64)), context(window) {
    KP_GpuAssets::setContext(&context);
    rt::BitmapData picture(20, 10, 0xFFFF0000);
    texture = KP_GpuAssets::createTexture("Box", picture);
    KP_View::gpuMode = true;
  }
  rt::FrameHub hub;
  rt::Stage stage{hub};
  rt::Window window;
  rt::gpu::GpuContext context;
  std::shared_ptr<rt::gpu::Texture> texture;
};

Gpu& gpu() {
  static Gpu* g = new Gpu;  // lives to the end of the program
  return *g;
}

std::map<std::string, double> allocationsPerView;

// In a container the views leave bottom first, as removeAll takes them, so every removal
// shifts the child lists: that cost, not the pools, dominates the container case.
void createAndDispose(std::vector<KP_SpriteView*>& views, KP_ViewContainer* into) {
  for (KP_SpriteView*& v : views) {
    v = KP_SpriteView::create(kBox);
    if (into) into->addView(v);
  }
  benchmark::DoNotOptimize(views.data());
  for (KP_SpriteView* v : views) v->removeFromParent(true);
}

void pooledViews(benchmark::State& state, const char* name, bool inContainer) {
  gpu();
  std::vector<KP_SpriteView*> views(kViews);
  KP_ViewContainer* box = inContainer ? KP_ViewContainer::create() : nullptr;
  createAndDispose(views, box);  // warm-up: fills the free lists
  const long long before = bench::allocationCount();
  for (auto _ : state) createAndDispose(views, box);
  allocationsPerView[name] =
      double(bench::allocationCount() - before) / (double(state.iterations()) * kViews);
  state.SetItemsProcessed(state.iterations() * kViews);
  if (box) box->dispose();
}

void BM_PooledSpriteViews(benchmark::State& state) { pooledViews(state, "BM_PooledSpriteViews", false); }
void BM_PooledSpriteViewsInContainer(benchmark::State& state) {
  pooledViews(state, "BM_PooledSpriteViewsInContainer", true);
}

void BM_HeapImageNodes(benchmark::State& state) {
  std::shared_ptr<rt::gpu::Texture> texture = gpu().texture;
  std::vector<std::unique_ptr<rt::gpu::Image>> nodes(kViews);
  const long long before = bench::allocationCount();
  for (auto _ : state) {
    for (auto& n : nodes) {
      n = std::make_unique<rt::gpu::Image>(texture);
      n->setTouchable(false);
    }
    benchmark::DoNotOptimize(nodes.data());
    for (auto& n : nodes) n.reset();
  }
  allocationsPerView["BM_HeapImageNodes"] =
      double(bench::allocationCount() - before) / (double(state.iterations()) * kViews);
  state.SetItemsProcessed(state.iterations() * kViews);
}

// A shared machine is noisy: each benchmark is repeated and its median stands for it.
BENCHMARK(BM_PooledSpriteViews)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PooledSpriteViewsInContainer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HeapImageNodes)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  bench::TimingReporter reporter(bench::TimingReporter::Key::functionOrMedian);
  if (!bench::runBenchmarks(argc, argv, reporter)) return 1;
  for (const char* name : {"BM_PooledSpriteViews", "BM_PooledSpriteViewsInContainer", "BM_HeapImageNodes"})
    std::printf("%-32s %8.1f ns per view (median), %.3f allocations per view after warm-up\n", name,
                reporter.nanoseconds[name] / kViews, allocationsPerView[name]);
  const double heap = reporter.nanoseconds["BM_HeapImageNodes"];
  if (heap > 0)
    std::printf("time pooled sprite views / heap image nodes: %.2f\n",
                reporter.nanoseconds["BM_PooledSpriteViews"] / heap);
  return 0;
}
