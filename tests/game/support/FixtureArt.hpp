#pragma once
// The game tests' art: the flat-coloured stand-ins of tests/fixtures/game/art as the main art
// library, baked once into GPU textures on one headless GPU for the whole test program (the
// game's tile art without padding, glyphs of two styles with it, as the game bakes them) and
// registered for the display list the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/assets/Assets.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/map/MapFixtures.hpp"
#include "kovra/platform/textures/KP_GpuAssetLoader.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "kovra/platform/textures/bmd/KP_BmdAssetLoader.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/gpu/GpuTestSupport.hpp"
#include "runtime/stage/Clock.hpp"
#include "runtime/stage/FrameHub.hpp"

// A program may bake another art library by defining this before the include.
#ifndef GAMETEST_ART_LIBRARY
#define GAMETEST_ART_LIBRARY KOVRA_FIXTURES "/game/art/library.xml"
#endif

namespace gametest {

inline std::vector<std::string> glyphArt() {
  std::vector<std::string> names;
  for (int style : {1, 3})
    for (int d = 0; d <= 9; ++d) names.push_back("Digit_" + std::to_string(style) + "_" + std::to_string(d));
  names.push_back("Digit_3_Colon");
  return names;
}

// The picture size every GPU drawing of the tests has.
inline constexpr int kPictureWidth = 520, kPictureHeight = 416;

class FixtureArt : public testing::Environment {
 public:
  static FixtureArt& get() {
    static FixtureArt* instance = static_cast<FixtureArt*>(testing::AddGlobalTestEnvironment(new FixtureArt));
    return *instance;
  }
  void SetUp() override { start(); }
  void TearDown() override {
    KP_GpuAssets::setContext(nullptr);
    gpu_.reset();
  }

  rt::gpu::GpuStage& stage() {
    start();
    return gpu_->gpu;
  }

 private:
  struct Loader : KP_GpuAssetLoader {
    void prepareAtlases() override {
      addDynamicAtlas("Assets", 1).loadFromArray(Assets::TILES, false);
      addDynamicAtlas("GUI", 1).loadFromArray(glyphArt(), true);
    }
  };

  void start() {
    if (gpu_) return;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    rt::ArtLibrary::setMain(rt::ArtLibrary::load(GAMETEST_ART_LIBRARY));
    rt::FrameHub::main().setClock(clock_);
    gpu_ = std::make_unique<gputest::HeadlessGpu>(kPictureWidth, kPictureHeight);
    KP_GpuAssets::setContext(&gpu_->context);
    Loader loader;
    bool done = false;
    rt::ListenerHandle complete =
        loader.addEventListener(KP_GpuAssetLoader::COMPLETE, [&](rt::Event&) { done = true; });
    loader.load();
    for (int frames = 0; !done && frames < 1000; ++frames) rt::FrameHub::main().tick();
    if (!done) ADD_FAILURE() << "the fixture art did not bake";
    KP_BmdAssetLoader::registerArt(Assets::TILES, false);
    KP_BmdAssetLoader::registerArt(glyphArt(), true);
  }

  std::shared_ptr<rt::ManualClock> clock_ = std::make_shared<rt::ManualClock>();
  std::unique_ptr<gputest::HeadlessGpu> gpu_;
};

// Registered before the tests run, so its TearDown closes the window after the last one.
inline FixtureArt& fixtureArt = FixtureArt::get();

// The game's map options: rooms of 20 by 15 cells of 52 pixels, tiles composed into outlines.
inline KP_MapOptions gameOptions() { return map_test::gameOptions(true); }

// The error text of a call, or "" when it does not throw.
template <class F>
std::string errorOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Selects a back end for one scope and goes back to the GPU, the game's, afterwards.
struct BackEnd {
  explicit BackEnd(bool gpu) {
    FixtureArt::get().stage();
    KP_View::gpuMode = gpu;
  }
  ~BackEnd() { KP_View::gpuMode = true; }
};

// A picture of display-list views: drawn over black, as the GPU stage clears.
class DisplayPicture {
 public:
  DisplayPicture() {
    runtime_.setStageSize(kPictureWidth, kPictureHeight);
    display_ = std::make_unique<rt::DisplayStage>(runtime_);
  }
  rt::DisplayStage& stage() { return *display_; }

 private:
  rt::FrameHub hub_;
  rt::Stage runtime_{hub_};
  std::unique_ptr<rt::DisplayStage> display_;
};

inline std::string outputPath(const std::string& file) { return std::string(KOVRA_TEST_OUTPUT) + "/" + file; }

}  // namespace gametest
