// Stepping bone clips under their controller, as a level does every game frame, against
// writing the same stored poses straight into scene-graph image nodes. A step must not
// allocate: a replaced global operator new counts every allocation made while the measured
// loops run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kovra/platform/animation/KP_AnimationFactory.hpp"
#include "kovra/platform/display/views/KP_ClipController.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/gpu/GpuContext.hpp"
#include "runtime/gpu/GpuStage.hpp"
#include "runtime/gpu/Image.hpp"
#include "runtime/stage/Stage.hpp"
#include "runtime/stage/sdl/Window.hpp"
#include "support/AllocationCounter.hpp"
#include "support/TimingReporter.hpp"

namespace {

// Plays one generated animation on 100 clips of 16 bones in two ways and compares time and
// allocations. A single shared scene holds the window, the texture, the parsed animation and the
// clips; one loop calls the controller's update, the other copies the parsed poses into loose
// image nodes. Each iteration makes 60 steps, one full cycle of the animation, so every iteration
// covers the same poses. The allocation figures reach main through a map, the times through the
// reporter.
constexpr int kClips = 100;
constexpr int kBones = 16;
constexpr int kStepsPerIteration = 60;
// The name has to match the element name in the XML and the name looked up by the domain function.
// The object is static because its address is handed out.
const rt::ClassInfo kBone{"BenchBone", &rt::Object::staticClassInfo()};

// One state of 60 frames; every bone swings between two keyframes.
std::string animationXml() {
  // Bone j sits at x = 4j, so 0 to 60, and keeps it in both keyframes; y, rotation and scale
  // change. The two lengths of 30 add up to the state's 60.
  std::string xml = "<animation><swing l='60'>";
  for (int j = 0; j < kBones; ++j) {
    std::string x = std::to_string(j * 4);
    xml += "<BenchBone type='Sprite'><k l='30' x='" + x + "' y='0' r='0' sx='1' sy='1'/><k l='30' x='" + x +
           "' y='12' r='45' sx='1.5' sy='0.5'/></BenchBone>";
  }
  return xml + "</swing></animation>";
}

struct Scene {
  Scene() : window(stage, rt::Window::headlessOptions(64, 64)), context(window), gpuStage(context, 64, 64) {
    // The mode and the context are global settings, made before the texture and the views that
    // follow; createTexture is given no context of its own.
    KP_View::gpuMode = true;
    KP_GpuAssets::setContext(&context);
    rt::BitmapData picture(8, 8, 0xFF00FF00);
    texture = KP_GpuAssets::createTexture("BenchBone", picture);
    // Resolves the one bone class and returns nullopt for other names. It is installed before the
    // animation is parsed.
    KP_BmdAssets::setDomain([](std::string_view name) -> std::optional<const rt::ClassInfo*> {
      if (name == kBone.qualifiedName()) return &kBone;
      return std::nullopt;
    });
    data = KP_AnimationFactory::parseFromXML("swing", rt::XmlDocument::parse(animationXml(), "bench"));
    root = KP_ViewContainer::create();
    controller = std::make_unique<KP_ClipController>(*root);
    gpuStage.addChild(root->gpuView());
    for (int i = 0; i < kClips; ++i) root->addView(KP_KovraClip::make("swing"));
  }
  // Members are built in the order declared, and each of the first five needs an earlier one,
  // apart from the hub: the stage takes the hub, the window the stage, the context the window.
  rt::FrameHub hub;
  rt::Stage stage{hub};
  rt::Window window;
  rt::gpu::GpuContext context;
  rt::gpu::GpuStage gpuStage;
  std::shared_ptr<rt::gpu::Texture> texture;
  std::shared_ptr<const KP_AnimationData> data;
  KP_ViewContainer* root;
  std::unique_ptr<KP_ClipController> controller;
};

Scene& scene() {
  static Scene* s = new Scene;  // lives to the end of the program
  return *s;
}

// Written by each benchmark and read by main. The library may call a benchmark several times while
// it settles the iteration count, so the last call's figure stays.
std::map<std::string, double> allocationsPerStep;

void BM_BoneClipSteps(benchmark::State& state) {
  Scene& s = scene();
  // Keeps whatever the first update sets up out of the count taken next.
  s.controller->update();  // warm-up
  const long long before = bench::allocationCount();
  for (auto _ : state)
    for (int i = 0; i < kStepsPerIteration; ++i) s.controller->update();
  // The right side is evaluated before the map is touched (the rule since C++17), so the new map
  // entry is not counted. Six allocations over 2 iterations, 120 steps, would give 0.05.
  allocationsPerStep["BM_BoneClipSteps"] =
      double(bench::allocationCount() - before) / (double(state.iterations()) * kStepsPerIteration);
  state.SetItemsProcessed(state.iterations() * kStepsPerIteration * kClips);
}

// The same poses written into plain image nodes by hand: no views, no frame logic.
void BM_RawPoseWrites(benchmark::State& state) {
  Scene& s = scene();
  const KP_KovraClipState& swing = *s.data->states.front();
  std::vector<std::unique_ptr<rt::gpu::Image>> nodes;
  // The nodes are made before counting starts and join no stage, so the loop measures property
  // writes alone.
  for (int i = 0; i < kClips * kBones; ++i) nodes.push_back(std::make_unique<rt::gpu::Image>(s.texture));
  std::vector<std::uint32_t> frames(kClips, 0);
  const long long before = bench::allocationCount();
  for (auto _ : state) {
    for (int step = 0; step < kStepsPerIteration; ++step) {
      for (int c = 0; c < kClips; ++c) {
        const std::vector<KP_BonePose>& poses = swing.frames[frames[c]];
        for (int j = 0; j < kBones; ++j) {
          // Nodes lie clip by clip: bone 3 of clip 2 is node 2 * 16 + 3 = 35.
          rt::gpu::Image& node = *nodes[static_cast<std::size_t>(c * kBones + j)];
          const KP_BonePose& pose = poses[static_cast<std::size_t>(j)];
          node.setX(pose.x);
          node.setY(pose.y);
          node.setRotation(pose.rotation);
          node.setScaleX(pose.scaleX);
          node.setScaleY(pose.scaleY);
        }
        // Wraps after the last frame: 59 is followed by 0.
        frames[c] = (frames[c] + 1) % swing.totalFrames();
      }
    }
    benchmark::DoNotOptimize(nodes.data());
  }
  allocationsPerStep["BM_RawPoseWrites"] =
      double(bench::allocationCount() - before) / (double(state.iterations()) * kStepsPerIteration);
  state.SetItemsProcessed(state.iterations() * kStepsPerIteration * kClips);
}

BENCHMARK(BM_BoneClipSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPoseWrites)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a driver already set in the environment. This must come before the first
  // benchmark, which opens the window.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  bench::TimingReporter reporter;
  if (!bench::runBenchmarks(argc, argv, reporter)) return 1;
  // One iteration is 60 * 100 = 6000 clip steps, so 600,000 ns per iteration prints as 100 ns.
  const double perClipStep = kStepsPerIteration * kClips;
  for (const char* name : {"BM_BoneClipSteps", "BM_RawPoseWrites"})
    std::printf("%-18s %8.1f ns per clip step of %d bones, %.3f allocations per step\n", name,
                reporter.nanoseconds[name] / perClipStep, kBones, allocationsPerStep[name]);
  const double raw = reporter.nanoseconds["BM_RawPoseWrites"];
  if (raw > 0)
    std::printf("time bone clip steps / raw pose writes: %.2f\n",
                reporter.nanoseconds["BM_BoneClipSteps"] / raw);
  return 0;
}
