// Pictures of every menu screen and window at the desktop default and at the smallest and
// the largest screens of the device table: every control on the screen, whole, and drawn.
#include "game/menus/MenuProgram.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"

namespace menutest {
namespace {

struct Screen {
  const char* name;
  int width, height;
  // SDL's software renderer crashes drawing the play field at the smallest and the largest
  // screens (its geometry far off a 320-pixel target; the level's backdrop, one image of 2560
  // by 1920 pixels): there the windows are shot over the hidden play field.
  bool drawsTheLevel = true;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

struct Screenshots : MenuProgram, testing::WithParamInterface<Screen> {
  rt::ArgbImage picture{1, 1};
  std::string shotName;

  void shoot(const std::string& name) {
    shotName = name;
    picture = screenshot(std::string(GetParam().name) + "-" + name);
    ASSERT_EQ(picture.width, GetParam().width);
    ASSERT_EQ(picture.height, GetParam().height);
  }
  // The control lies whole on the screen. Its box is that of its baked textures, which are cut
  // to whole pixels with a pixel of padding: on the smallest screen that is up to two pixels
  // of transparent edge.
  void expectControl(const KP_View& control, const char* what) {
    const rt::Rectangle box = control.getBounds(nullptr);
    constexpr double edge = 2;
    EXPECT_GE(box.x, -edge) << shotName << " " << what;
    EXPECT_GE(box.y, -edge) << shotName << " " << what;
    EXPECT_LE(box.x + box.width, GetParam().width + edge) << shotName << " " << what;
    EXPECT_LE(box.y + box.height, GetParam().height + edge) << shotName << " " << what;
  }
  // ... and its face shows the button's orange near its top.
  void expectOrange(const KP_View& button, const char* what) {
    expectControl(button, what);
    const rt::Rectangle box = button.getBounds(nullptr);
    const std::uint32_t rgb = rgbAt(picture, box.x + box.width / 2, box.y + box.height * 0.2);
    EXPECT_GT(rgb >> 16, 0xC0u) << shotName << " " << what << " " << std::hex << rgb;
    EXPECT_LT(rgb & 0xFF, 0x80u) << shotName << " " << what << " " << std::hex << rgb;
  }
};

TEST_P(Screenshots, EveryScreenAndWindowShowsItsControlsWhole) {
  start({"--screen", GetParam().name});
  ASSERT_EQ(Settings::viewPort.width, GetParam().width);
  settleOn("Main");
  shoot("title");
  MainScreen& title = screens().mainScreen();
  expectOrange(*title.btnStartGame, "play");
  expectOrange(*title.btnSettings, "settings");
  expectOrange(*title.btnMoreGames, "more games");
  const std::uint32_t sky = rgbAt(picture, GetParam().width / 2, 2);  // the backdrop's sky
  EXPECT_GT(sky & 0xFF, 0xC0u) << std::hex << sky;

  click(*title.btnSettings);
  settleOn("Main", "settings");
  shoot("settings");
  SettingsWindow& settings = screens().settingsWindow();
  expectOrange(*settings.btnSound, "sound");
  expectOrange(*settings.btnMusic, "music");
  expectControl(*settings.btnClose, "close");
  // The dim layer darkens the backdrop.
  const std::uint32_t dimmed = rgbAt(picture, GetParam().width / 2, 2);
  EXPECT_LT(dimmed & 0xFF, (sky & 0xFF) * 3 / 4) << std::hex << dimmed;
  click(*settings.btnClose);
  settleOn("Main");

  click(*title.btnStartGame);
  settleOn("Levels");
  shoot("levels");
  LevelsScreen& levels = screens().levelsScreen();
  expectOrange(*levels.btnBack, "home");
  expectOrange(levels.btnRight(), "right arrow");
  expectControl(levels.btnLeft(), "left arrow");
  for (std::uint32_t n = 1; n <= LevelsScreen::LEVELS_IN_TABLE; ++n)
    expectControl(levels.levelButton(n), "level");

  if (!GetParam().drawsTheLevel) game().setVisible(false);
  touch(levels.levelButton(1));
  settleOn("Game");
  click(*screens().gameScreen().pauseButton());
  settleOn("Game", "gameMenu");
  shoot("pause");
  GameMenuWindow& pause = screens().gameMenuWindow();
  for (GameButton* button :
       {pause.btnResume, pause.btnRestart, pause.btnLevels, static_cast<GameButton*>(pause.btnSound),
        static_cast<GameButton*>(pause.btnMusic)})
    expectOrange(*button, "pause menu");
  click(*pause.btnResume);
  settleOn("Game");

  game().coinsTotal = 3;
  game().coinsCollected = 3;
  game().gameEvent("levelComplete");
  settleOn("Game", "complete");
  shoot("complete");
  CompleteWindow& complete = screens().completeWindow();
  for (GameButton* button : {complete.btnLevels, complete.btnRestart, complete.btnNext})
    expectOrange(*button, "level complete");
  for (int star = 0; star < 3; ++star) expectControl(*complete.star(star), "star");
  click(*complete.btnRestart);
  settleOn("Game");

  game().killHero();
  settleOn("Game", "gameOver");
  shoot("game-over");
  GameOverWindow& over = screens().gameOverWindow();
  for (GameButton* button : {over.btnMoreGames, over.btnLevels, over.btnRestart})
    expectOrange(*button, "game over");
}

INSTANTIATE_TEST_SUITE_P(Devices, Screenshots,
                         testing::Values(Screen{"IPHONE_4", 960, 640},
                                         Screen{"ANDROID_320x240_120", 320, 240, false},
                                         Screen{"ANDROID_2560x1600_320", 2560, 1600, false}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           std::string name = info.param.name;
                           return name;
                         });

}  // namespace
}  // namespace menutest
