#pragma once
// Shared by the view tests: one headless GPU stage for the whole test program, a display-list
// stage, and a small art set registered for both back ends from pixel buffers.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/gpu/GpuContext.hpp"
#include "runtime/gpu/GpuStage.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/stage/Clock.hpp"
#include "runtime/stage/FrameHub.hpp"
#include "runtime/stage/Stage.hpp"
#include "runtime/stage/sdl/Window.hpp"

namespace viewtest {

// Art classes of the fixture art, as the art library would name them (top-level classes).
inline const rt::ClassInfo kBox{"Box", &rt::Object::staticClassInfo()};    // 20 x 10, left red, right blue
inline const rt::ClassInfo kDoor{"Door", &rt::Object::staticClassInfo()};  // 10 x 104, white
inline const rt::ClassInfo kLamp{"Lamp", &rt::Object::staticClassInfo()};  // 3 frames, 8 x 8
inline const rt::ClassInfo kStarSlot{"StarSlot", &rt::Object::staticClassInfo()};        // 2 frames
inline const rt::ClassInfo kStarSlotBig{"StarSlotBig", &rt::Object::staticClassInfo()};  // 3 frames
inline const rt::ClassInfo kGhost{"Ghost", &rt::Object::staticClassInfo()};              // no art at all

inline constexpr std::uint32_t kLampColors[3] = {0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};

struct Frame {
  std::string name;
  int x, y, width, height;
  double pivotX, pivotY;
  std::uint32_t left, right;  // colours of the left and the right half
};

inline const std::vector<Frame>& fixtureFrames() {
  static const std::vector<Frame> frames = {
      {"Box", 0, 0, 20, 10, 10, 5, 0xFFFF0000, 0xFF0000FF},
      {"Door", 24, 0, 10, 104, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF},
      {"Lamp00", 40, 0, 8, 8, 4, 4, kLampColors[0], kLampColors[0]},
      {"Lamp01", 50, 0, 8, 8, 4, 4, kLampColors[1], kLampColors[1]},
      {"Lamp02", 60, 0, 8, 8, 4, 4, kLampColors[2], kLampColors[2]},
      {"StarSlot00", 40, 20, 4, 4, 0, 0, 0xFF102030, 0xFF102030},
      {"StarSlot01", 50, 20, 4, 4, 0, 0, 0xFF203040, 0xFF203040},
      {"StarSlotBig00", 40, 30, 6, 6, 0, 0, 0xFF405060, 0xFF405060},
      {"StarSlotBig01", 50, 30, 6, 6, 0, 0, 0xFF506070, 0xFF506070},
      {"StarSlotBig02", 60, 30, 6, 6, 0, 0, 0xFF607080, 0xFF607080},
  };
  return frames;
}

inline void paint(rt::BitmapData& bitmap, const Frame& f, int atX, int atY) {
  bitmap.fillRect({double(atX), double(atY), f.width / 2.0, double(f.height)}, f.left);
  bitmap.fillRect({atX + f.width / 2.0, double(atY), f.width / 2.0, double(f.height)}, f.right);
}

// The process-wide headless GPU: a dummy-driver window with a software renderer.
class Gpu : public testing::Environment {
 public:
  static Gpu& get() {
    static Gpu* instance = static_cast<Gpu*>(testing::AddGlobalTestEnvironment(new Gpu));
    return *instance;
  }
  void SetUp() override { start(); }
  void TearDown() override {
    KP_GpuAssets::setContext(nullptr);
    stage_.reset();
    context_.reset();
    window_.reset();
  }

  rt::gpu::GpuStage& stage() {
    start();
    return *stage_;
  }
  rt::gpu::GpuContext& context() {
    start();
    return *context_;
  }
  rt::Stage& runtimeStage() { return runtime_; }

 private:
  void start() {
    if (window_) return;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    window_ = std::make_unique<rt::Window>(runtime_, rt::Window::headlessOptions(240, 160, clock_));
    context_ = std::make_unique<rt::gpu::GpuContext>(*window_);
    stage_ = std::make_unique<rt::gpu::GpuStage>(*context_, 240, 160);
    KP_GpuAssets::setContext(context_.get());
  }

  rt::FrameHub hub_;
  rt::Stage runtime_{hub_};
  std::shared_ptr<rt::ManualClock> clock_ = std::make_shared<rt::ManualClock>();
  std::unique_ptr<rt::Window> window_;
  std::unique_ptr<rt::gpu::GpuContext> context_;
  std::unique_ptr<rt::gpu::GpuStage> stage_;
};

// Registered before the tests run, so its TearDown closes the window after the last one.
inline Gpu& gpuEnvironment = Gpu::get();

// The class domain of the fixture art. Tests that register more art extend it rather than
// replace it, as the program keeps one domain for every test.
inline std::optional<const rt::ClassInfo*> fixtureClass(std::string_view name) {
  for (const rt::ClassInfo* c : {&kBox, &kDoor, &kLamp, &kStarSlot, &kStarSlotBig, &kGhost})
    if (c->qualifiedName() == name) return c;
  if (name == "notAClass") return nullptr;
  return std::nullopt;
}

// Registers the fixture art once: a GPU atlas with its clips, the display-list assets and a
// class domain that knows the fixture classes.
inline void registerFixtureArt() {
  static bool done = false;
  if (done) return;
  done = true;
  Gpu::get().context();

  rt::BitmapData page(128, 128);
  std::string xml = "<TextureAtlas>";
  for (const Frame& f : fixtureFrames()) {
    paint(page, f, f.x, f.y);
    xml += "<SubTexture name=\"" + f.name + "\" x=\"" + std::to_string(f.x) + "\" y=\"" +
           std::to_string(f.y) + "\" width=\"" + std::to_string(f.width) + "\" height=\"" +
           std::to_string(f.height) + "\" pivotX=\"" + rt::numberToText(f.pivotX) + "\" pivotY=\"" +
           rt::numberToText(f.pivotY) + "\"/>";
  }
  xml += "</TextureAtlas>";
  KP_GpuAssets::createAtlas("Fixture_0", page, rt::XmlDocument::parse(xml, "fixture atlas"));
  KP_GpuAssets::registerClip("Lamp", 3);
  KP_GpuAssets::registerClip("StarSlotBig", 3);

  // The same pictures for the display list: one asset per class, frames in order.
  std::map<std::string, std::shared_ptr<KP_Asset>> assets;
  for (const Frame& f : fixtureFrames()) {
    std::string cls = f.name;
    while (!cls.empty() && std::isdigit(static_cast<unsigned char>(cls.back()))) cls.pop_back();
    auto& asset = assets[cls];
    if (!asset) asset = std::make_shared<KP_Asset>(cls, "clip");
    auto bitmap = std::make_unique<rt::BitmapData>(f.width, f.height);
    paint(*bitmap, f, 0, 0);
    asset->frames->push_back(std::make_shared<KP_BmdTexture>(
        std::move(bitmap), rt::Rectangle{-f.pivotX, -f.pivotY, double(f.width), double(f.height)}));
  }
  for (auto& [name, asset] : assets) KP_BmdAssets::addAsset(asset);

  KP_BmdAssets::setDomain(fixtureClass);
}

// Selects a back end for one test and restores the GPU afterwards.
struct BackEnd {
  explicit BackEnd(bool gpu) : previous(KP_View::gpuMode) {
    registerFixtureArt();
    KP_View::gpuMode = gpu;
  }
  ~BackEnd() { KP_View::gpuMode = previous; }
  bool previous;
};

inline std::string modeName(const testing::TestParamInfo<bool>& info) {
  return info.param ? "Gpu" : "DisplayList";
}

#ifdef KOVRA_TEST_OUTPUT
// Where the tests write the pictures they draw.
inline std::string outputPath(const std::string& file) { return std::string(KOVRA_TEST_OUTPUT) + "/" + file; }
#endif

// The KP_Error text of a call, or "" when it does not throw.
template <class F>
std::string errorOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace viewtest
