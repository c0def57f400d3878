// Drawing 5,000 images of one atlas page through the GPU scene graph, against the same
// triangles handed straight to SDL_RenderGeometry on the same (software) renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/gpu/GpuContext.hpp"
#include "runtime/gpu/GpuStage.hpp"
#include "runtime/gpu/Image.hpp"
#include "runtime/gpu/StraightAlpha.hpp"
#include "runtime/gpu/Texture.hpp"
#include "runtime/gpu/TexturePage.hpp"
#include "runtime/stage/sdl/Window.hpp"

namespace {

// Builds one random but repeatable set of placements and turns it into both a tree of image nodes
// and flat vertex and index arrays, so the two ways draw the same quads from the same texture.
// Each is timed alone and then in turn within one iteration, at two drawn sizes. One scene exists
// at a time and is rebuilt when the size changes. The reporter gathers the paired ratios as runs
// come in and prints them at the end.
constexpr int kImages = 5000;
constexpr int kFrame = 32;        // frame side in pixels
constexpr int kFramesAcross = 8;  // the page holds 8 by 8 frames

// Position of the frame's top left corner, the turn about that corner in radians, and a frame
// index from 0 to 63.
struct Placement {
  double x, y, rotation;
  int frame;
};

struct Scene {
  // The order of these members is the order they are built in: each of the next four takes one
  // declared above it.
  rt::FrameHub hub;
  rt::Stage stage{hub};
  rt::Window window{stage, rt::Window::headlessOptions(960, 640)};
  rt::gpu::GpuContext context{window};
  rt::gpu::GpuStage gpu{context, 960, 640};
  std::shared_ptr<rt::gpu::Texture> page;
  std::vector<std::shared_ptr<rt::gpu::Texture>> frames;
  // Groups and images are owned here, since addChild receives plain pointers. They have to live as
  // long as the tree is drawn.
  std::vector<std::unique_ptr<rt::gpu::Container>> groups;
  std::vector<std::unique_ptr<rt::gpu::Image>> images;
  std::vector<Placement> placements;
  std::vector<SDL_Vertex> rawVertices;
  std::vector<int> rawIndices;
  int shown;

  // `shown`: the side in pixels each 32-pixel frame is drawn at.
  explicit Scene(int shown) : shown(shown) {
    rt::ArgbImage bitmap(kFrame * kFramesAcross, kFrame * kFramesAcross);
    // The colour term is at most 255 * 977 + 255 * 131 = 282540, which fits in the low 24 bits, so
    // alpha stays at 0xC0 and the images really blend.
    for (int y = 0; y < bitmap.height; ++y)
      for (int x = 0; x < bitmap.width; ++x)
        bitmap.at(x, y) =
            rt::gpu::StraightAlpha::toPremultiplied(0xC0000000u | std::uint32_t(x * 977 + y * 131));
    page = rt::gpu::Texture::fromImage(context, bitmap);
    // Frame 10 is column 2, row 1, so its region starts at 64, 32.
    for (int i = 0; i < kFramesAcross * kFramesAcross; ++i)
      frames.push_back(rt::gpu::Texture::region(
          page, {double(i % kFramesAcross * kFrame), double(i / kFramesAcross * kFrame), kFrame, kFrame}));
    // The fixed seed gives the same placements in every run and at both sizes. The shift drops the
    // low bits, which repeat soonest in such a generator.
    std::uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int i = 0; i < kImages; ++i)
      placements.push_back(
          {double(next() % 940), double(next() % 620), (next() % 628) / 100.0, int(next() % 64)});
    buildSceneGraph();
    buildRawTriangles();
  }

  // 50 containers of 100 images each.
  void buildSceneGraph() {
    for (int i = 0; i < kImages; ++i) {
      // Opens a container before images 0, 100, 200 and so on; image 250 lands in the third.
      if (i % 100 == 0) {
        groups.push_back(std::make_unique<rt::gpu::Container>());
        gpu.addChild(groups.back().get());
      }
      const Placement& p = placements[i];
      auto image = std::make_unique<rt::gpu::Image>(frames[p.frame]);
      image->setX(p.x), image->setY(p.y), image->setRotation(p.rotation);
      // At 4 pixels the scale is 4 / 32 = 0.125.
      image->setScaleX(double(shown) / kFrame), image->setScaleY(double(shown) / kFrame);
      // The pointer is taken before the move below, which would leave image empty. The node itself
      // does not move.
      groups.back()->addChild(image.get());
      images.push_back(std::move(image));
    }
  }

  void buildRawTriangles() {
    const double size = kFramesAcross * kFrame;
    for (const Placement& p : placements) {
      double c = std::cos(p.rotation), s = std::sin(p.rotation);
      // Texture coordinates run from 0 to 1 over the 256-pixel page. Frame 10 starts at u = 64 /
      // 256 = 0.25 and v = 32 / 256 = 0.125, and spans 0.125.
      double u0 = (p.frame % kFramesAcross) * kFrame / size, v0 = (p.frame / kFramesAcross) * kFrame / size;
      double du = kFrame / size;
      // Index of this quad's first vertex, read before its four are added.
      int base = int(rawVertices.size());
      const double n = shown;
      // Top left, top right, bottom left, bottom right. Below, k % 2 therefore picks the right
      // side and k / 2 the lower one.
      const double corners[4][2] = {{0, 0}, {n, 0}, {0, n}, {n, n}};
      for (int k = 0; k < 4; ++k) {
        double lx = corners[k][0], ly = corners[k][1];
        rawVertices.push_back(SDL_Vertex{{float(p.x + c * lx - s * ly), float(p.y + s * lx + c * ly)},
                                         {255, 255, 255, 255},
                                         {float(u0 + (k % 2) * du), float(v0 + (k / 2) * du)}});
      }
      // Two triangles share the edge between corners 1 and 2. The second quad gets 4 5 6 and 5 7
      // 6.
      for (int k : {0, 1, 2, 1, 3, 2}) rawIndices.push_back(base + k);
    }
  }
};

// One window at a time: the scene of the last size asked for.
Scene& scene(int shown) {
  static std::unique_ptr<Scene>* current = new std::unique_ptr<Scene>();  // lives to the end of the run
  if (!*current || (*current)->shown != shown) {
    // Frees the old window before the new one opens; assigning alone would build the new scene
    // first. References returned earlier for another size end here.
    current->reset();
    *current = std::make_unique<Scene>(shown);
  }
  return **current;
}

void drawRaw(Scene& s) {
  SDL_Renderer* r = s.context.renderer();
  SDL_Texture* texture = s.page->page().handle();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_RenderGeometry(r, texture, s.rawVertices.data(), int(s.rawVertices.size()), s.rawIndices.data(),
                     int(s.rawIndices.size()));
  // SDL may queue render commands, and the flush makes it carry them out, so the time includes
  // filling the pixels. drawSceneGraph flushes for the same reason.
  SDL_RenderFlush(r);
}

void drawSceneGraph(Scene& s) {
  s.gpu.render();
  SDL_RenderFlush(s.context.renderer());
}

double secondsOf(void (*draw)(Scene&), Scene& s) {
  auto start = std::chrono::steady_clock::now();
  draw(s);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_RawRenderGeometry(benchmark::State& state) {
  // The scene is fetched ahead of the loop, which keeps building it out of the timing.
  Scene& s = scene(int(state.range(0)));
  for (auto _ : state) drawRaw(s);
}

void BM_SceneGraphRender(benchmark::State& state) {
  Scene& s = scene(int(state.range(0)));
  for (auto _ : state) drawSceneGraph(s);
  state.counters["drawCalls"] = s.gpu.lastDrawCalls();
}

// Both ways in turn within each iteration, so that a busy machine slows both alike; the
// ratio is of the summed times.
void BM_SceneGraphOverRaw(benchmark::State& state) {
  Scene& s = scene(int(state.range(0)));
  double raw = 0, ours = 0;
  for (auto _ : state) {
    raw += secondsOf(drawRaw, s);
    ours += secondsOf(drawSceneGraph, s);
  }
  state.counters["raw_ms"] = raw * 1000 / double(state.iterations());
  state.counters["graph_ms"] = ours * 1000 / double(state.iterations());
  // Both sums cover the same iterations, so their quotient needs no division by the count.
  state.counters["ratio"] = ours / raw;
}

// Frames drawn at 32 pixels (as the game's art) and at 4 (so that filling pixels costs little
// and the scene graph's own work shows).
BENCHMARK(BM_RawRenderGeometry)->Arg(32)->Arg(4)->Unit(benchmark::kMillisecond);
// The sizes alternate between 32 and 4 across the registrations, so each benchmark starts on a
// freshly built scene.
BENCHMARK(BM_SceneGraphRender)->Arg(32)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneGraphOverRaw)->Arg(32)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the paired ratio of each size after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_name.function_name == "BM_SceneGraphOverRaw") {
        // Other benchmarks have no such counter. The argument text, "32" or "4", is kept as the
        // size to print.
        auto ratio = run.counters.find("ratio");
        if (ratio != run.counters.end()) ratios_.emplace_back(run.run_name.args, ratio->second.value);
      }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [size, ratio] : ratios_)
      std::printf("GPU scene graph over raw SDL_RenderGeometry, %d images of %s pixels: %.3f (limit 1.3)\n",
                  kImages, size.c_str(), ratio);
  }

 private:
  std::vector<std::pair<std::string, double>> ratios_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
