// The fader's frames, counted on the program's own frames.
#include "game/menus/MenuProgram.hpp"
#include "kovra/platform/events/KP_FaderEvent.hpp"
#include "kovra/platform/events/KP_ScreenEvent.hpp"

namespace menutest {
namespace {

struct FaderFrames : MenuProgram {
  std::map<std::string, std::uint64_t> at;  // event type to the frame it came in
  double alphaAtMiddle = -1;
  std::vector<rt::ListenerHandle> handles;
  void record() {
    at.clear();
    for (const char* type : {KP_FaderEvent::START_FADE, KP_FaderEvent::MIDDLE_FADE, KP_FaderEvent::STOP_FADE,
                             KP_ScreenEvent::SCREEN_SHOWED})
      handles.push_back(screens().addEventListener(type, [this, type](rt::Event&) {
        at.emplace(type, app->frames());
        if (std::string(type) == KP_FaderEvent::MIDDLE_FADE)
          alphaAtMiddle = screens().fader().blackScreen().alpha();
      }));
  }
  void TearDown() override {
    for (auto& h : handles) h.remove();
    MenuProgram::TearDown();
  }
};

TEST_F(FaderFrames, BlackAtTheTwentiethFrameBackAtTheFortiethThenTheShowAnimation) {
  start();
  settle();
  click(*screens().mainScreen().btnStartGame);
  settleOn("Levels");
  record();
  touch(screens().levelsScreen().levelButton(1));  // the press is this frame's
  settleOn("Game");
  ASSERT_EQ(at.size(), 4u);
  EXPECT_EQ(at["middleFade"] - at["startFade"], 20u);
  EXPECT_DOUBLE_EQ(alphaAtMiddle, 1);
  EXPECT_EQ(at["stopFade"] - at["middleFade"], 20u);  // the level loads under the held fader
  EXPECT_EQ(at["screenShowed"], at["stopFade"]);      // the game screen has no show animation
  EXPECT_EQ(screens().fader().parent(), nullptr);
  EXPECT_TRUE(game().running());

  // Back to the level list from the pause menu: its show animation starts after the fade.
  click(*screens().gameScreen().pauseButton());
  settleOn("Game", "gameMenu");
  record();
  click(*screens().gameMenuWindow().btnLevels);
  LevelButton& first = screens().levelsScreen().levelButton(1);
  ASSERT_LT(framesUntil([this] { return at.count("stopFade") > 0; }), 200);
  EXPECT_EQ(at["middleFade"] - at["startFade"], 20u);
  EXPECT_EQ(at["stopFade"] - at["middleFade"], 20u);
  EXPECT_EQ(currentScreen(), "Levels");
  EXPECT_DOUBLE_EQ(first.scale(), 0);  // its pop-in has not begun
  settleOn("Levels");
  // The last level button of the page pops in after 29 frames, for 25; the first step is
  // taken in the frame of "stopFade".
  EXPECT_EQ(at["screenShowed"] - at["stopFade"], 29u + 25u - 1);
  EXPECT_DOUBLE_EQ(first.scale(), 1);
}

}  // namespace
}  // namespace menutest
