#include <malloc.h>

#include <fstream>

#include "game/app/AppTestSupport.hpp"
#include "kovra/platform/display/objects/KP_GpuSprite.hpp"
#include "kovra/platform/events/KP_GameEvent.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define KOVRA_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVRA_UNDER_ASAN 1
#endif
#endif

namespace apptest {
namespace {

TEST(GameManagerStars, FromTheShareOfCoins) {
  struct Row {
    int collected, total, stars;
  };
  const Row rows[] = {{0, 0, 3}, {0, 1, 1}, {0, 2, 0}, {1, 2, 2}, {1, 3, 1}, {2, 3, 2}, {1, 4, 1},
                      {2, 4, 1}, {3, 4, 2}, {1, 5, 0}, {2, 5, 1}, {3, 5, 2}, {4, 5, 2}, {5, 5, 3}};
  for (const Row& r : rows)
    EXPECT_EQ(GameManager::starsFor(r.collected, r.total), r.stars) << r.collected << " of " << r.total;
  EXPECT_EQ(GameManager::levelPath(7), "levels/level_07.xml");
  EXPECT_EQ(GameManager::levelPath(45), "levels/level_45.xml");
}

TEST_F(Shell, StartingALevelOpensItsFileOnTheGameScreenAndSaves) {
  start();
  EXPECT_TRUE(fs::exists(saves->pathOf("slot")));  // the first start writes a fresh record
  play(1);
  EXPECT_EQ(screens().currentScreen(), &manager->screenManager().gameScreen());
  EXPECT_TRUE(game().levelLoaded());
  EXPECT_TRUE(game().running());
  EXPECT_EQ(manager->levelNumber(), 1u);
  EXPECT_EQ(game().parent(), &manager->screenManager().gameScreen());
  EXPECT_EQ(manager->screenManager().gameScreen().blockContainer()->numChildren(), 0u);
}

TEST_F(Shell, ACompletedLevelIsOnDiskWhenItsWindowOpens) {
  start();
  play(1);
  collected = 2;
  total = 3;
  game().dispatchEvent(rt::Event("levelComplete"));
  game().dispatchEvent(rt::Event("gameOver"));  // a death on the way into the exit counts for nothing
  frames(GameScreen::COMPLETE_DELAY - 1);
  EXPECT_EQ(currentWindow(), "");
  EXPECT_FALSE(stored()->levelIsSolved(1));
  frames(1);
  EXPECT_EQ(currentWindow(), "complete");
  EXPECT_FALSE(game().running());
  EXPECT_EQ(manager->starsEarned(), 2);
  auto onDisk = stored();
  EXPECT_TRUE(onDisk->levelIsSolved(1));
  EXPECT_EQ(onDisk->getLevel(1)->stars, 2);
  EXPECT_EQ(livesTaken, 0);

  // The pause button is not heard while the window is open.
  pauseButton->dispatchEvent(rt::Event("buttonTriggered"));
  EXPECT_EQ(currentWindow(), "complete");
  EXPECT_FALSE(screens().hasNextWindow());

  // The window's restart button restarts the level.
  press(*manager->screenManager().completeWindow().btnRestart);
  EXPECT_EQ(currentWindow(), "");
  EXPECT_TRUE(game().running());
  EXPECT_EQ(manager->levelNumber(), 1u);
}

TEST_F(Shell, DeathsCostALifeOnlyFromTheThirdSolvedLevel) {
  start();
  for (std::uint32_t level : {1u, 2u}) manager->gameScore().saveScore(3, 100, 300, level);
  play(1);
  game().dispatchEvent(rt::Event("gameOver"));
  EXPECT_EQ(livesTaken, 0);
  frames(GameScreen::GAME_OVER_DELAY);
  EXPECT_EQ(currentWindow(), "gameOver");
  press(*manager->screenManager().gameOverWindow().btnRestart);
  manager->gameScore().saveScore(3, 100, 300, 3);
  game().dispatchEvent(rt::Event("startLevel"));
  EXPECT_TRUE(manager->screenManager().gameScreen().livesCounter()->visible());
  game().dispatchEvent(rt::Event("gameOver"));
  EXPECT_EQ(livesTaken, 1);
  // A pause holds the window back: the delay runs on the game's tweener.
  game().pauseGame();
  frames(GameScreen::GAME_OVER_DELAY * 2);
  EXPECT_EQ(currentWindow(), "");
  game().startGame();
  frames(GameScreen::GAME_OVER_DELAY);
  EXPECT_EQ(currentWindow(), "gameOver");
}

TEST_F(Shell, ThePauseButtonPausesAndTheResumeButtonResumes) {
  start();
  play(1);
  pauseButton->dispatchEvent(rt::Event("buttonTriggered"));
  EXPECT_FALSE(game().running());
  EXPECT_EQ(currentWindow(), "gameMenu");
  press(*manager->screenManager().gameMenuWindow().btnResume);
  EXPECT_TRUE(game().running());
  EXPECT_EQ(currentWindow(), "");
  EXPECT_FALSE(manager->screenManager().gameScreen().locked());
}

TEST_F(Shell, TheSupplySlotShowsANewFirstSupplyOnce) {
  start();
  play(1);
  game().dispatchEvent(rt::Event("updateBlocks"));
  game().dispatchEvent(rt::Event("updateBlocks"));
  EXPECT_EQ(pulses, 1);
  EXPECT_EQ(manager->screenManager().gameScreen().blockContainer()->getViewAt(0), &supply);
}

TEST_F(Shell, ALevelThatCannotBeReadIsReportedAndNothingIsHalfBuilt) {
  start();
  play(7);
  EXPECT_NE(manager->levelError().find("level_07.xml"), std::string::npos) << manager->levelError();
  EXPECT_FALSE(game().levelLoaded());
  fs::copy_file(fs::path(KOVRA_FIXTURES) / "levels/grid3x3.xml", root / "levels/level_08.xml");
  std::ofstream(root / "levels/level_08.xml", std::ios::app) << "<broken";
  play(8);
  EXPECT_FALSE(manager->levelError().empty());
  EXPECT_FALSE(game().levelLoaded());
  play(1);
  EXPECT_TRUE(manager->levelError().empty());
  EXPECT_TRUE(game().levelLoaded());
}

TEST_F(Shell, TheSwitchesAndTheProgressSurviveARestartOfTheProgram) {
  start();
  manager->gameScore().saveScore(1, 100, 300, 4);
  KP_SoundPlayer::setClassEnabled(false);
  manager->saveProgress();
  manager.reset();
  KP_SoundPlayer::setClassEnabled(true);
  start();
  EXPECT_FALSE(KP_SoundPlayer::classEnabled());
  EXPECT_TRUE(manager->gameScore().levelIsSolved(4));
  KP_SoundPlayer::setClassEnabled(true);
}

TEST_F(Shell, AHundredLevelStartsAndScreenChangesLeaveThePoolsAndTheHeapFlat) {
  start();
  struct Counts {
    std::size_t tiles, rooms, pointers, tweenPools, containers, sprites;
    bool operator==(const Counts&) const = default;
  };
  const auto made = [] {
    return Counts{KP_Tile::pool().madeCount(),          KP_Room::pool().madeCount(),
                  KP_ObjectPointer::pool().madeCount(), KP_TweenPool::pool().madeCount(),
                  KP_GpuContainer::pool().madeCount(),  KP_GpuSprite::pool().madeCount()};
  };
  const auto cycle = [&] {
    play(1);
    frames(3);
    game().dispatchEvent(rt::Event("gameOver"));
    frames(GameScreen::GAME_OVER_DELAY);
    press(*manager->screenManager().gameOverWindow().btnRestart);
    screens().changeScreen("Game");
    frames(2);
  };
  for (int i = 0; i < 3; ++i) cycle();
  const Counts settled = made();
  const std::size_t heapBefore = mallinfo2().uordblks;
  for (int i = 0; i < 100; ++i) cycle();
  EXPECT_EQ(made(), settled);
#ifndef KOVRA_UNDER_ASAN
  const std::size_t heapAfter = mallinfo2().uordblks;
  EXPECT_LT(heapAfter, heapBefore + 64 * 1024) << heapBefore << " -> " << heapAfter;
#else
  (void)heapBefore;
#endif
}

}  // namespace
}  // namespace apptest
