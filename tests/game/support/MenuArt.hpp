#pragma once
// The game's own menu art (assets/art/library.xml) that the lives widgets and the rewarded-video
// window show, baked once into a "GUI" atlas on one headless GPU for the whole test program.
// The runtime stage of that GPU is the app's (KP_GlobalConstants::STAGE); its frame hub runs
// on a ManualClock that tests move.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/textures/KP_DynamicAtlas.hpp"
#include "kovra/platform/textures/KP_GpuAssetLoader.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/gpu/GpuTestSupport.hpp"
#include "runtime/stage/Clock.hpp"

namespace menutest {

inline std::vector<std::string> menuArt() {
  std::vector<std::string> names{"LivesTimerIcon", "LivesTimerBack", "LivesTimerText",    "LivesTimerButton",
                                 "BcgVideoWindow", "VideoButton",    "CloseButtonSprite", "Digit_3_Colon"};
  for (int style : {3, 4})
    for (int d = 0; d <= 9; ++d) names.push_back("Digit_" + std::to_string(style) + "_" + std::to_string(d));
  return names;
}

inline constexpr int kWidth = 960, kHeight = 640;
// 2027-01-15 12:00 UTC: the wall clock of the tests' start.
inline constexpr std::int64_t kWallStart = 1'800'000'000'000;

class MenuArt : public testing::Environment {
 public:
  static MenuArt& get() {
    static MenuArt* instance = static_cast<MenuArt*>(testing::AddGlobalTestEnvironment(new MenuArt));
    return *instance;
  }
  void SetUp() override { start(); }
  void TearDown() override {
    KP_GlobalConstants::STAGE = nullptr;
    KP_GpuAssets::setContext(nullptr);
    gpu_.reset();
  }
  gputest::HeadlessGpu& gpu() {
    start();
    return *gpu_;
  }
  rt::ManualClock& clock() { return *clock_; }

 private:
  struct Loader : KP_GpuAssetLoader {
    void prepareAtlases() override { addDynamicAtlas("GUI", 1).loadFromArray(menuArt(), true); }
  };

  void start() {
    if (gpu_) return;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    rt::ArtLibrary::setMain(rt::ArtLibrary::load(std::string(KOVRA_ASSETS) + "/art/library.xml"));
    gpu_ = std::make_unique<gputest::HeadlessGpu>(kWidth, kHeight);
    KP_GpuAssets::setContext(&gpu_->context);
    KP_View::gpuMode = true;
    Loader loader;
    bool done = false;
    rt::ListenerHandle complete =
        loader.addEventListener(KP_GpuAssetLoader::COMPLETE, [&](rt::Event&) { done = true; });
    loader.load();
    for (int frames = 0; !done && frames < 1000; ++frames) rt::FrameHub::main().tick();
    if (!done) ADD_FAILURE() << "the menu art did not bake";
    gpu_->hub.setClock(clock_);
    KP_GlobalConstants::STAGE = &gpu_->stage;
  }

  std::shared_ptr<rt::ManualClock> clock_ = std::make_shared<rt::ManualClock>(0, kWallStart);
  std::unique_ptr<gputest::HeadlessGpu> gpu_;
};

inline MenuArt& menuArtEnvironment = MenuArt::get();

inline std::string outputPath(const std::string& file) { return std::string(KOVRA_TEST_OUTPUT) + "/" + file; }

}  // namespace menutest
