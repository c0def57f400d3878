// The whole road through the real screens, driven by clicks and touches as a player's.
#include "game/menus/MenuProgram.hpp"
#include "game/menus/PauseButton.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/events/KP_FaderEvent.hpp"
#include "kovra/platform/events/KP_ScreenEvent.hpp"
#include "kovra/platform/media/KP_MusicPlayer.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/progress/KP_GameProgress.hpp"
#include "runtime/storage/RecordFolder.hpp"

namespace menutest {
namespace {

// Helpers that walk the program from one settled screen to the next. Their ASSERTs leave only the
// helper itself, so the test body carries on after a failed wait. Each wait has a frame limit, so
// a screen that never comes is a failure and not a hang.
struct Flow : MenuProgram {
  // Reads the save slot through a new folder and progress object, so the answer comes from disk
  // and not from the running manager's memory.
  std::shared_ptr<KP_GameScore> stored() const {
    rt::RecordFolder folder(output / "saves");
    return KP_GameProgress(Settings::TOTAL_LEVELS, 1, false, &folder).loadGame("slot");
  }
  KP_View& pauseButton() const { return *screens().gameScreen().pauseButton(); }
  void toLevelList() {
    click(*screens().mainScreen().btnStartGame);
    // The screen's name matches before its buttons have finished popping in, so settled() is
    // awaited as well.
    ASSERT_LT(framesUntil([this] { return currentScreen() == "Levels" && settled(); }), 300);
  }
  // Needs the level list on screen and the level unlocked.
  void playLevel(std::uint32_t number) {
    touch(screens().levelsScreen().levelButton(number));
    ASSERT_LT(framesUntil([this] { return currentScreen() == "Game" && settled(); }), 300)
        << currentScreen() << " " << manager().levelError() << " fader "
        << (screens().currentFader() != nullptr);
    ASSERT_TRUE(game().running());
    ASSERT_EQ(manager().levelNumber(), number);
  }
  void windowSettled(const char* name) {
    ASSERT_LT(framesUntil([this, name] { return currentWindow() == name && settled(); }), 400) << name;
  }
};

TEST_F(Flow, TitleLevelsPlayCompleteAndBackWithTheStars) {
  start();
  EXPECT_EQ(currentScreen(), "Main");
  settle();
  toLevelList();
  LevelsScreen& levels = screens().levelsScreen();
  EXPECT_TRUE(levels.levelButton(1).enabled());
  EXPECT_FALSE(levels.levelButton(2).enabled());
  EXPECT_TRUE(levels.levelButton(2).lockIcon()->visible());

  playLevel(1);
  // The same score object, not a copy: the stars earned below reach the level list through it.
  EXPECT_EQ(screens().levelsScreen().gameScore.get(), &manager().gameScore());

  // Pause and resume, by clicks.
  click(pauseButton());
  frames(PauseButton::TWEEN_TIME * 2);
  EXPECT_EQ(currentWindow(), "gameMenu");
  EXPECT_FALSE(game().running());
  windowSettled("gameMenu");
  EXPECT_EQ(screens().blackScreen().parent(), screens().screenContainer);
  click(*screens().gameMenuWindow().btnResume);
  // The click's own frame is the first of the push, so the button has triggered one frame short of
  // two tweens. The game must already run by then; the window and the dim layer get up to 100 more
  // frames to go.
  frames(GameButton::TWEEN_TIME * 2 - 1);
  EXPECT_TRUE(game().running());
  EXPECT_LT(framesUntil([this] { return currentWindow().empty() && !screens().blackScreen().parent(); }),
            100);

  // A scripted finish with two coins of three, and a death on the way into the exit.
  game().coinsTotal = 3;
  game().coinsCollected = 2;
  // Completion comes first, so the death after it must cost no life and queue no further window
  // behind the complete one.
  game().gameEvent("levelComplete");
  game().killHero();
  frames(GameScreen::COMPLETE_DELAY);
  EXPECT_EQ(currentWindow(), "complete");
  EXPECT_FALSE(screens().hasNextWindow());
  EXPECT_EQ(lives, 5);
  EXPECT_EQ(screens().completeWindow().starsEarned, 2);
  EXPECT_NE(screens().blackScreen().parent(), screens().screenContainer);  // no dim layer
  // The pause button is not heard while the window is open, even pressed by hand.
  static_cast<PauseButton&>(pauseButton()).pressButton();
  frames(PauseButton::TWEEN_TIME * 2 + 1);
  EXPECT_EQ(currentWindow(), "complete");
  EXPECT_FALSE(screens().hasNextWindow());
  windowSettled("complete");
  CompleteWindow& complete = screens().completeWindow();
  // Stars count from 0: two earned means 0 and 1 at full size and 2 still at nothing.
  EXPECT_DOUBLE_EQ(complete.star(0)->scale(), 1);
  EXPECT_DOUBLE_EQ(complete.star(1)->scale(), 1);
  EXPECT_DOUBLE_EQ(complete.star(2)->scale(), 0);
  EXPECT_TRUE(stored()->levelIsSolved(1));

  click(*complete.btnLevels);
  ASSERT_LT(framesUntil([this] { return currentScreen() == "Levels" && settled(); }), 300);
  EXPECT_EQ(currentWindow(), "");
  EXPECT_EQ(levels.levelButton(1).stars(), 2u);
  EXPECT_TRUE(levels.levelButton(1).star(1)->visible());
  EXPECT_FALSE(levels.levelButton(1).star(2)->visible());
  EXPECT_TRUE(levels.levelButton(1).solved());
  // Solving level 1 opens level 2 and no further.
  EXPECT_TRUE(levels.levelButton(2).enabled());
  EXPECT_FALSE(levels.levelButton(3).enabled());
  EXPECT_FALSE(game().levelLoaded());
}

TEST_F(Flow, DeathsRestartWhileLivesLastAndTheLastLeadsToTheLevelList) {
  start();
  // Three levels solved: from now on each death costs a life.
  for (std::uint32_t level = 1; level <= 3; ++level) manager().gameScore().saveScore(1, 100, 300, level);
  settle();
  toLevelList();
  EXPECT_TRUE(screens().levelsScreen().levelButton(4).enabled());
  playLevel(2);
  // Two lives cover the two deaths below: the first leaves 1 and Restart replays the level, the
  // second leaves 0 and Restart leads to the level list. A life goes at the moment of death; the
  // window follows GAME_OVER_DELAY frames later.
  lives = 2;

  game().killHero();
  EXPECT_EQ(lives, 1);
  frames(GameScreen::GAME_OVER_DELAY);
  EXPECT_EQ(currentWindow(), "gameOver");
  EXPECT_FALSE(game().running());
  windowSettled("gameOver");
  // This button only raises a counter here; the window has to stay open for the Restart press
  // below.
  click(*screens().gameOverWindow().btnMoreGames);
  frames(GameButton::TWEEN_TIME * 2);
  EXPECT_EQ(moreGames, 1);
  EXPECT_EQ(currentWindow(), "gameOver");
  click(*screens().gameOverWindow().btnRestart);
  ASSERT_LT(framesUntil([this] { return currentWindow().empty() && settled(); }), 300);
  EXPECT_EQ(currentScreen(), "Game");
  EXPECT_TRUE(game().running());
  EXPECT_NE(game().hero(), nullptr);

  game().killHero();  // the last life
  EXPECT_EQ(lives, 0);
  frames(GameScreen::GAME_OVER_DELAY);
  windowSettled("gameOver");
  click(*screens().gameOverWindow().btnRestart);
  ASSERT_LT(framesUntil([this] { return currentScreen() == "Levels" && settled(); }), 300);
  EXPECT_FALSE(game().levelLoaded());
  // No life left: a level press starts nothing.
  touch(screens().levelsScreen().levelButton(1));
  frames(30);
  EXPECT_EQ(currentScreen(), "Levels");
}

TEST_F(Flow, SwitchesTurnedOffAndOnAreSavedAndReadBackAtTheNextStart) {
  start();
  settle();
  EXPECT_TRUE(KP_MusicPlayer::classEnabled());
  click(*screens().mainScreen().btnSettings);
  windowSettled("settings");
  SettingsWindow& settings = screens().settingsWindow();
  EXPECT_TRUE(settings.btnMusic->enabled());
  touch(*settings.btnMusic);
  frames(GameButton::TWEEN_TIME * 2);
  // Enabled here is the state of the switch, not whether it takes presses: turned off it is grey,
  // yet a later click turns it on again.
  EXPECT_FALSE(settings.btnMusic->enabled());
  EXPECT_EQ(settings.btnMusic->buttonBack()->currentFrame(), ButtonColor::GRAY);
  EXPECT_EQ(settings.btnMusic->icon()->currentFrame(), 2u);
  EXPECT_FALSE(KP_MusicPlayer::classEnabled());
  EXPECT_FALSE(stored()->enableMusic);  // on disk at once
  // Off and then on again, so the sound switch must end up saved as on while music stays off.
  click(*settings.btnSound);
  frames(GameButton::TWEEN_TIME * 2);
  click(*settings.btnSound);
  frames(GameButton::TWEEN_TIME * 2);
  EXPECT_TRUE(KP_SoundPlayer::classEnabled());
  click(*settings.btnClose);
  ASSERT_LT(framesUntil([this] { return currentWindow().empty() && settled(); }), 200);

  app.reset();
  start();
  // The switches are checked before settle(), so start() itself must have applied the saved
  // values.
  EXPECT_FALSE(KP_MusicPlayer::classEnabled());
  EXPECT_TRUE(KP_SoundPlayer::classEnabled());
  settle();
  click(*screens().mainScreen().btnSettings);
  windowSettled("settings");
  EXPECT_FALSE(screens().settingsWindow().btnMusic->enabled());
  EXPECT_TRUE(screens().settingsWindow().btnSound->enabled());
  // A switch loaded as off must still answer a click, and its new state must reach the disk
  // without leaving the window.
  click(*screens().settingsWindow().btnMusic);
  frames(GameButton::TWEEN_TIME * 2);
  EXPECT_TRUE(KP_MusicPlayer::classEnabled());
  EXPECT_TRUE(stored()->enableMusic);
}

}  // namespace
}  // namespace menutest
