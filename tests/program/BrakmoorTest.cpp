#include <algorithm>
#include <cmath>
#include <vector>

#include "game/app/GameManager.hpp"
#include "game/app/LaunchScreen.hpp"
#include "game/app/MobileMain.hpp"
#include "kovra/platform/render/KP_RenderEvent.hpp"
#include "kovra/platform/textures/KP_GpuAssetLoader.hpp"
#include "program/ProgramFixture.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/gpu/GpuStage.hpp"
#include "runtime/gpu/PngFile.hpp"
#include "runtime/stage/Stage.hpp"

namespace programtest {
namespace {

TEST_F(Program, OptionsKeepTheDefaultsAndRefuseNonsense) {
  ProgramOptions o = ProgramOptions::parse({});
  EXPECT_EQ(o.startLevel, 0u);
  EXPECT_FALSE(o.clearScore || o.showStats || o.recordControl || o.headless);
  EXPECT_EQ(o.screen.width, 960);
  EXPECT_EQ(o.screen.dpi, 326);
  o = ProgramOptions::parse({"--level", "7", "--screen", "IPAD", "--clear-score", "--replay", "walk_07.xml"});
  EXPECT_EQ(o.startLevel, 7u);
  EXPECT_EQ(o.screen.width, 1024);
  EXPECT_EQ(o.replayFile, "walk_07.xml");
  EXPECT_EQ(ProgramOptions::parse({"--screen", "1280x720@320"}).screen.height, 720);
  for (std::vector<std::string> bad : {std::vector<std::string>{"--level", "46"},
                                       {"--level", "x"},
                                       {"--screen", "PHONE"},
                                       {"--screen", "10x10@5"},
                                       {"--headless"},
                                       {"--frames"},
                                       {"--fast"}})
    EXPECT_THROW(ProgramOptions::parse(bad), rt::Error) << bad[0];
  EXPECT_NE(ProgramOptions::usage("/saves").find("Saved progress: /saves"), std::string::npos);
}

TEST_F(Program, TheLaunchBarFillsWithTheBakingAndGoesWithTheGameManagerInOneFrame) {
  AppParts parts = AppParts::game();
  std::vector<double> shares;
  parts.makeAssetLoader = [&shares, make = parts.makeAssetLoader] {
    std::unique_ptr<KP_GpuAssetLoader> loader = make();
    loader->addEventListener(KP_RenderEvent::RENDER_PROGRESS, [&shares](rt::Event& e) {
      shares.push_back(static_cast<KP_RenderEvent&>(e).value);
    });
    return loader;
  };
  Brakmoor app(options(), parts);
  // Before the first frame: the launch screen on the display list, its bar empty.
  EXPECT_NE(app.launchScreen().parent(), nullptr);
  EXPECT_EQ(app.launchScreen().progress(), 0);
  EXPECT_EQ(app.gameManager(), nullptr);
  rt::gpu::PngFile::write(app.gpuStage().renderToImage(), (output / "launch.png").string());
  for (int frame = 0; frame < 5; ++frame) {
    bool hadManager = app.gameManager() != nullptr;
    app.tick();
    // The launch screen leaves in the frame in which the game manager is made.
    EXPECT_EQ(app.launchScreen().parent() == nullptr, app.gameManager() != nullptr);
    if (!hadManager && app.gameManager()) {
      EXPECT_EQ(app.launchScreen().progress(), 1);
    }
  }
  // One share per sprite drawn, growing to the whole.
  ASSERT_EQ(shares.size(), static_cast<std::size_t>(app.mobileMain().assetLoader()->totalSprites()));
  EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
  EXPECT_EQ(shares.back(), 1);
  EXPECT_NEAR(shares.front(), 1.0 / shares.size(), 1e-9);
}

TEST_F(Program, TheLaunchScreenShowsTheBackgroundAndTheBarOnly) {
  Settings::screenDPI = 326;
  Settings::initViewPort({0, 0, 960, 640});
  rt::Stage stage;
  rt::DisplayStage display(stage);
  rt::ArtLibrary::setMain(rt::ArtLibrary::load(kLaunchAssets + "/art/library.xml"));
  LaunchScreen launch({0, 0, 960, 640});
  display.addChild(launch);
  launch.renderProgress(0.5);
  const rt::ArgbImage& picture = display.render();
  rt::gpu::PngFile::write(picture, (output / "launch-half.png").string());
  // 1366 by 768 scaled to 640 high is 1138 wide, centred: the bar's middle is at x 480 - 589 +
  // 680 * 640 / 768, its fill from its left end to half its width.
  const double scale = 640.0 / 768;
  const int barLeft = static_cast<int>(std::lround(-(1366 * scale - 960) / 2 + (680 - 200) * scale));
  const int barY = static_cast<int>(std::lround(580 * scale));
  const std::uint32_t backdrop = rgbAt(picture, 5, 5);  // green, more saturated by the filter
  EXPECT_GT((backdrop >> 8) & 0xFF, (backdrop >> 16) + 0x30) << std::hex << backdrop;
  EXPECT_GT(rgbAt(picture, barLeft + 40, barY) >> 16, 0xC0u)
      << std::hex << rgbAt(picture, barLeft + 40, barY);
  EXPECT_LT(rgbAt(picture, barLeft + 300, barY) >> 16, 0x30u);  // the unfilled half
  // The title (white, about the point 680, 320) is not shown.
  const int titleX = static_cast<int>(std::lround(-(1366 * scale - 960) / 2 + 680 * scale));
  EXPECT_NE(rgbAt(picture, titleX, static_cast<int>(320 * scale)), 0xFFFFFFu);
}

TEST_F(Program, AHeadlessRunPlaysTheLevelAndWritesItsPicture) {
  Brakmoor app(options({"--frames", "240", "--screenshot", (output / "play.png").string()}));
  EXPECT_EQ(app.run(), 0);
  ASSERT_TRUE(fs::exists(output / "play.png"));
  const rt::ArgbImage picture = app.gpuStage().renderToImage();
  // Level 1 on the desktop default: the floor at the bottom, the hero standing at room x 104,
  // the pause button of the HUD at its corner.
  const std::uint32_t floor = rgbAt(picture, 480, 600);
  EXPECT_TRUE(red(floor) > 0x80 && red(floor) > green(floor) && green(floor) > blue(floor))
      << std::hex << floor;
  const std::uint32_t pause = rgbAt(picture, 66, 62);
  EXPECT_TRUE(green(pause) > red(pause) + 0x40 && blue(pause) > red(pause) + 0x40) << std::hex << pause;
  EXPECT_TRUE(dark(rgbAt(picture, 144, 440))) << std::hex << rgbAt(picture, 144, 440);
  EXPECT_TRUE(fs::exists(output / "saves/slot.record"));
}

}  // namespace
}  // namespace programtest
