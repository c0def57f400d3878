// Every control by mouse and by finger: one press, one trigger, the pressed look, and one
// shared press for the menu buttons.
#include "game/menus/ArrowButton.hpp"
#include "game/menus/ButtonEvent.hpp"
#include "game/menus/CloseButton.hpp"
#include "game/menus/MenuProgram.hpp"
#include "game/menus/PauseButton.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"

namespace menutest {
namespace {

struct Buttons : MenuProgram {
  std::map<const KP_View*, std::pair<int, int>> counts;  // pressed, triggered
  std::vector<rt::ListenerHandle> handles;
  void count(KP_View& control) {
    handles.push_back(control.addEventListener(ButtonEvent::PRESSED,
                                               [this, &control](rt::Event&) { ++counts[&control].first; }));
    handles.push_back(control.addEventListener(ButtonEvent::TRIGGERED,
                                               [this, &control](rt::Event&) { ++counts[&control].second; }));
  }
  void TearDown() override {
    for (auto& h : handles) h.remove();
    MenuProgram::TearDown();
  }
};

TEST_F(Buttons, OneClickOrTouchIsOnePressAndOneTriggerWithThePressedLookBetween) {
  start();
  settle();
  click(*screens().mainScreen().btnStartGame);
  settleOn("Levels");
  LevelsScreen& levels = screens().levelsScreen();
  ArrowButton& right = levels.btnRight();
  ArrowButton& left = levels.btnLeft();
  count(right);
  count(left);
  EXPECT_EQ(left.buttonBack()->currentFrame(), 2u);  // disabled on the first page
  touch(left);
  frames(GameButton::TWEEN_TIME * 2);
  EXPECT_EQ(counts[&left], std::make_pair(0, 0));

  click(right);  // the press frame is the push's first
  frames(GameButton::TWEEN_TIME - 1);
  EXPECT_DOUBLE_EQ(right.container()->y(), GameButton::PUSH_DEEP);  // pushed down, no size scaling
  EXPECT_EQ(counts[&right], std::make_pair(1, 0));
  frames(GameButton::TWEEN_TIME);
  EXPECT_EQ(counts[&right], std::make_pair(1, 1));
  EXPECT_DOUBLE_EQ(right.container()->y(), 0);
  EXPECT_EQ(levels.currentIndex(), 1u);
  EXPECT_TRUE(left.enabled());
  frames(30);
  EXPECT_EQ(counts[&right], std::make_pair(1, 1));  // and never again

  // Two fingers on two buttons at once: the first press holds the others off.
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  for (KP_View* control : {static_cast<KP_View*>(&left), static_cast<KP_View*>(&right)}) {
    const rt::Point at = centreOf(*control);
    e.tfinger.fingerId = control == &left ? 7 : 8;
    e.tfinger.x = static_cast<float>(at.x / Settings::viewPort.width);
    e.tfinger.y = static_cast<float>(at.y / Settings::viewPort.height);
    push(e);
  }
  frames(1);
  e.type = SDL_FINGERUP;
  for (int finger : {7, 8}) {
    e.tfinger.fingerId = finger;
    push(e);
  }
  frames(GameButton::TWEEN_TIME * 2 + 2);
  EXPECT_EQ(counts[&left], std::make_pair(1, 1));
  EXPECT_EQ(counts[&right], std::make_pair(1, 1));
  EXPECT_EQ(levels.currentIndex(), 0u);

  // A level button answers at the touch itself and shrinks; a locked one stays still.
  LevelButton& locked = levels.levelButton(2);
  frames(40);  // the page's pop-in
  touch(locked);
  frames(3);
  EXPECT_DOUBLE_EQ(locked.scale(), 1);
  EXPECT_EQ(currentScreen(), "Levels");

  // The home button by finger, the title's settings by mouse, the close button by finger.
  touch(*levels.btnBack);
  settleOn("Main");
  EXPECT_EQ(currentScreen(), "Main");
  click(*screens().mainScreen().btnSettings);
  settleOn("Main", "settings");
  CloseButton& close = *screens().settingsWindow().btnClose;
  count(close);
  touch(close);
  frames(CloseButton::TWEEN_TIME - 2);
  EXPECT_LT(close.buttonSprite()->scale(), 1);  // shrinking
  EXPECT_EQ(counts[&close], std::make_pair(1, 0));
  frames(1);
  EXPECT_EQ(counts[&close], std::make_pair(1, 1));
  settleOn("Main");
  EXPECT_EQ(counts[&close], std::make_pair(1, 1));
  EXPECT_FALSE(GameButton::isPressed());
}

TEST_F(Buttons, ThePauseButtonByFingerAndItsPressedLook) {
  start();
  settle();
  click(*screens().mainScreen().btnStartGame);
  settleOn("Levels");
  touch(screens().levelsScreen().levelButton(1));
  settleOn("Game");
  auto& pause = static_cast<PauseButton&>(*screens().gameScreen().pauseButton());
  EXPECT_EQ(pause.gpuNode().name(), "button");  // the game controller leaves its touches alone
  count(pause);
  touch(pause);
  frames(PauseButton::TWEEN_TIME - 1);
  EXPECT_DOUBLE_EQ(pause.buttonTop()->y(), PauseButton::PUSH_DEEP);
  EXPECT_EQ(counts[&pause], std::make_pair(1, 0));
  frames(PauseButton::TWEEN_TIME);
  EXPECT_EQ(counts[&pause], std::make_pair(1, 1));
  EXPECT_EQ(currentWindow(), "gameMenu");
  EXPECT_FALSE(game().running());
  // The pause button cannot be touched through the window.
  touch(pause);
  frames(PauseButton::TWEEN_TIME * 2 + 1);
  EXPECT_EQ(counts[&pause], std::make_pair(1, 1));
  EXPECT_FALSE(screens().hasNextWindow());
}

}  // namespace
}  // namespace menutest
