// test program: lives_picture
// The level list with the lives widget and the rewarded-video window on the game's art,
// headless, in a program of its own (it bakes the whole art library on a GPU of its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/app/AppParts.hpp"
#include "game/app/GameManager.hpp"
#include "game/app/Settings.hpp"
#include "game/lives/LivesTimer.hpp"
#include "game/services/GameServices.hpp"
#include "game/video/VideoWindow.hpp"
#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/display/screenManager/KP_Screen.hpp"
#include "kovra/platform/textures/KP_GpuAssetLoader.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/gpu/GpuTestSupport.hpp"
#include "runtime/gpu/PngFile.hpp"
#include "runtime/storage/RecordFolder.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 960, kHeight = 640;

// The app's own screens on the game's art, as the program shows them: the level list with the
// lives widget, and the rewarded-video window that it opens when no life is left. One headless
// GPU for the program, its stage the app's, on a clock the test moves.
class LevelListPicture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    gpu_ = std::make_unique<gputest::HeadlessGpu>(kWidth, kHeight);
    gpu_->hub.setClock(clock_);
    KP_GlobalConstants::STAGE = &gpu_->stage;
    KP_GpuAssets::setContext(&gpu_->context);
    KP_View::gpuMode = true;
    rt::ArtLibrary::setMain(rt::ArtLibrary::load(std::string(KOVRA_ASSETS) + "/art/library.xml"));
    Settings::screenDPI = 326;
    Settings::initViewPort({0, 0, kWidth, kHeight});
    AppParts parts = AppParts::game();
    parts.registerArtClasses();
    parts.parseAnimations();
    std::unique_ptr<KP_GpuAssetLoader> loader = parts.makeAssetLoader();
    bool done = false;
    rt::ListenerHandle complete =
        loader->addEventListener(KP_GpuAssetLoader::COMPLETE, [&](rt::Event&) { done = true; });
    loader->load();
    for (int frames = 0; !done && frames < 5000; ++frames) rt::FrameHub::main().tick();
    ASSERT_TRUE(done) << "the game's art did not bake";
  }
  static void TearDownTestSuite() {
    KP_GlobalConstants::STAGE = nullptr;
    KP_GpuAssets::setContext(nullptr);
    gpu_.reset();
  }
  void SetUp() override {
    GameServices::install(rt::OutsideServices::desktop());
    const fs::path root = fs::path(KOVRA_TEST_OUTPUT) / "level-list-picture";
    fs::remove_all(root);
    saves = std::make_unique<rt::RecordFolder>(root);
    manager = std::make_unique<GameManager>(AppParts::game(), KOVRA_ASSETS, saves.get());
    gpu().gpu.addChild(&manager->gpuNode());
  }
  void TearDown() override {
    gpu().gpu.removeChild(&manager->gpuNode());
    manager.reset();
  }
  static gputest::HeadlessGpu& gpu() { return *gpu_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_->advance(16);
      gpu().hub.tick();
      rt::FrameHub::main().tick();
    }
  }
  rt::ArgbImage picture(const std::string& file) {
    rt::ArgbImage image = gpu().gpu.renderToImage();
    rt::gpu::PngFile::write(image, std::string(KOVRA_TEST_OUTPUT) + "/" + file);
    return image;
  }

  static inline std::unique_ptr<gputest::HeadlessGpu> gpu_;
  static inline std::shared_ptr<rt::ManualClock> clock_ =
      std::make_shared<rt::ManualClock>(0, 1'800'000'000'000);
  std::unique_ptr<rt::RecordFolder> saves;
  std::unique_ptr<GameManager> manager;
};

TEST_F(LevelListPicture, WithNoLivesTheLevelListShowsTheTimerAndOpensTheVideoWindow) {
  for (std::uint32_t level = 1; level <= 3; ++level) manager->gameScore().saveScore(3, 10, 100, level);
  Lives::setLives(0);
  manager->screenManager().changeScreen("Levels");
  frames(200);
  ASSERT_NE(manager->screenManager().currentScreen(), nullptr);
  EXPECT_EQ(manager->screenManager().currentScreen()->name(), "Levels");
  KP_Window* window = manager->screenManager().currentWindow();
  ASSERT_NE(window, nullptr) << "no lives: the video window opens";
  EXPECT_EQ(window->name(), "videoAds");
  ASSERT_NE(Lives::timerInstance, nullptr);
  EXPECT_TRUE(Lives::timerInstance->visible());
  EXPECT_TRUE(Lives::timerInstance->enableTimer);
  const rt::ArgbImage image = picture("level-list-no-lives.png");

  // The widget, dimmed behind the window: its red heart and its green watch-video button.
  const rt::Rectangle widget = Lives::timerInstance->getBounds(nullptr);
  auto count = [&](const rt::Rectangle& box, auto&& test) {
    int n = 0;
    for (int y = int(box.y); y < int(box.y + box.height); ++y)
      for (int x = int(box.x); x < int(box.x + box.width); ++x) {
        const std::uint32_t p = image.at(std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1));
        n += test(int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF));
      }
    return n;
  };
  auto red = [](int r, int g, int) { return r > g + 30; };
  auto green = [](int r, int g, int b) { return g > r + 20 && g > b; };
  const rt::Rectangle left{widget.x, widget.y, widget.width / 3, widget.height};
  const rt::Rectangle right{widget.x + widget.width * 2 / 3, widget.y, widget.width / 3, widget.height};
  EXPECT_GT(count(left, red), 50) << "the heart";
  EXPECT_GT(count(right, green), 50) << "the watch-video button";
  // The window over it, at the screen's centre: its blue ground, its red close button, its
  // green watch button.
  const std::uint32_t ground = image.at(kWidth / 2 - 180, kHeight / 2 - 60);
  EXPECT_GT(int(ground & 0xFF), int(ground >> 16 & 0xFF) + 60) << std::hex << ground;
  const rt::Rectangle watch{kWidth / 2.0 - 60, kHeight / 2.0 + 110, 120, 20};
  EXPECT_GT(count(watch, green), 300);

  // On a desktop the watch button refills the lives and the window goes.
  static_cast<VideoWindow*>(window)->pressWatch();
  frames(100);
  EXPECT_EQ(Lives::lives, Lives::MAX_LIVES);
  EXPECT_EQ(manager->screenManager().currentWindow(), nullptr);
  EXPECT_FALSE(Lives::timerInstance->enableTimer);
  picture("level-list-refilled.png");
}

}  // namespace
