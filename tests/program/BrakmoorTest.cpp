#include <cmath>
#include <vector>

#include "game/app/GameManager.hpp"
#include "game/app/LaunchScreen.hpp"
#include "game/app/MobileMain.hpp"
#include "kovra/platform/render/KP_RenderEvent.hpp"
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
  AppParts parts = fixtureParts();
  std::vector<double> shares;
  parts.makeAssetLoader = [&shares] {
    auto loader = std::make_unique<Loader>();
    loader->addEventListener(KP_RenderEvent::RENDER_PROGRESS, [&shares](rt::Event& e) {
      shares.push_back(static_cast<KP_RenderEvent&>(e).value);
    });
    return std::unique_ptr<KP_GpuAssetLoader>(std::move(loader));
  };
  Brakmoor app(options({"--frames", "200", "--level", "1"}), parts);
  // Before the first frame: the launch screen on the display list, its bar empty.
  EXPECT_NE(app.launchScreen().parent(), nullptr);
  EXPECT_EQ(app.launchScreen().progress(), 0);
  EXPECT_EQ(app.gameManager(), nullptr);
  const rt::ArgbImage first = app.gpuStage().renderToImage();
  rt::gpu::PngFile::write(first, (output / "launch.png").string());
  EXPECT_GT((rgbAt(first, 5, 5) >> 8) & 0xFF, 0x50u);  // the launch backdrop is drawn over the scene
  for (int frame = 0; frame < 200 && !app.gameManager(); ++frame) {
    bool hadManager = app.gameManager() != nullptr;
    app.tick();
    // The launch screen leaves in the frame in which the game manager is made.
    EXPECT_EQ(app.launchScreen().parent() == nullptr, app.gameManager() != nullptr);
    if (!hadManager && app.gameManager()) {
      EXPECT_EQ(app.launchScreen().progress(), 1);
    }
  }
  // One share per sprite drawn (the menus' art with them), growing to the whole.
  ASSERT_FALSE(shares.empty());
  for (std::size_t i = 1; i < shares.size(); ++i) EXPECT_GT(shares[i], shares[i - 1]);
  EXPECT_EQ(shares.back(), 1);
  // --level: the level follows once the title screen has gone.
  for (int frame = 0; frame < 120 && !app.playing(); ++frame) app.tick();
  EXPECT_TRUE(app.playing());
}

TEST_F(Program, TheLaunchScreenShowsTheBackgroundAndTheBarOnly) {
  Settings::screenDPI = 326;
  Settings::initViewPort({0, 0, 960, 640});
  rt::Stage stage;
  rt::DisplayStage display(stage);
  rt::ArtLibrary::setMain(rt::ArtLibrary::load(kAssets + "/art/library.xml"));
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
  Brakmoor app(options({"--frames", "150", "--level", "1", "--screenshot", (output / "play.png").string()}),
               fixtureParts());
  EXPECT_EQ(app.run(), 0);
  rt::gpu::PngFile::write(app.gpuStage().renderToImage(), (output / "play-again.png").string());
  ASSERT_TRUE(fs::exists(output / "play.png"));
  const rt::ArgbImage picture = app.gpuStage().renderToImage();
  const double s = Settings::gameScale;
  // The floor's top (row 13 of the room) lies at 676 room pixels, the room scrolled to show the
  // walker: sample the floor at the bottom of the screen and the HUD icon at the pause button.
  EXPECT_EQ(rgbAt(picture, 480, 635), 0x8B5A2Bu) << std::hex << rgbAt(picture, 480, 635);
  EXPECT_EQ(rgbAt(picture, static_cast<int>(48 * s), static_cast<int>(45 * s)), 0x2040E0u);
  const rt::Rectangle walker = objectNamed("hero")->getBounds(nullptr);
  EXPECT_EQ(rgbAt(picture, static_cast<int>(walker.x + walker.width / 2),
                  static_cast<int>(walker.y + walker.height / 2)),
            0xE02020u);
  EXPECT_TRUE(fs::exists(output / "saves/slot.record"));
}

TEST_F(Program, OnTheDesktopDefaultTheWalkerStaysOnScreenAcrossTheRoom) {
  Brakmoor app(options({"--frames", "400", "--level", "1"}), fixtureParts());
  ASSERT_TRUE(Settings::scrollX && Settings::scrollY);
  while (!app.playing()) app.tick();
  double lastX = -1;
  for (int frame = 0; frame < 260; ++frame) {
    app.tick();
    const rt::Rectangle box = objectNamed("hero")->getBounds(nullptr);
    ASSERT_GE(box.x, 0) << "frame " << frame;
    ASSERT_LE(box.x + box.width, 960) << "frame " << frame;
    ASSERT_GE(box.y, 0) << "frame " << frame;
    ASSERT_LE(box.y + box.height, 640) << "frame " << frame;
    lastX = box.x;
  }
  // At the room's right end the view stops at the room's edge, so the walker is right of centre.
  EXPECT_GT(lastX, 480);
  EXPECT_DOUBLE_EQ(app.gameManager()->game().x(), 960 - 1040 * Settings::gameScale);
}

}  // namespace
}  // namespace programtest
