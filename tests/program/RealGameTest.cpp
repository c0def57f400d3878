// The shell over the game itself, headless, on the desktop default screen and level 1.
#include <malloc.h>

#include <fstream>

#include "game/app/GameManager.hpp"
#include "game/app/GameScreen.hpp"
#include "game/controls/GameController.hpp"
#include "game/gameplay/Cursor.hpp"
#include "game/gameplay/Game.hpp"
#include "game/lives/Lives.hpp"
#include "game/objects/Hero.hpp"
#include "game/replay/WalkScript.hpp"
#include "kovra/engine/utils/KP_WalkPlayer.hpp"
#include "kovra/engine/utils/KP_WalkStep.hpp"
#include "kovra/platform/data/KP_ObjectPointer.hpp"
#include "kovra/platform/display/objects/KP_GpuContainer.hpp"
#include "kovra/platform/display/objects/KP_GpuSprite.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/events/KP_GameEvent.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/progress/KP_GameProgress.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"
#include "program/ProgramFixture.hpp"
#include "runtime/files/TextFile.hpp"
#include "runtime/storage/RecordFolder.hpp"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. That call sits in a
// nested #if because a preprocessor without it could not parse it.
#define KOVRA_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVRA_UNDER_ASAN 1
#endif
#endif

namespace programtest {
namespace {

// The views' own free lists, which only their classes reach.
struct SpriteViews : KP_SpriteView {
  using KP_SpriteView::spritePool;
};
// The using-declaration makes the inherited name public here; no object of this struct is needed
// to reach the pool.
struct ClipViews : KP_ClipView {
  using KP_ClipView::clipPool;
};
struct Containers : KP_ViewContainer {
  using KP_ViewContainer::containerPool;
};

// The tests share one order: build the app, call untilPlaying(), and only then reach for the game
// through gameManager().
struct RealGame : Program {
  // Frames without drawing them, where the pictures play no part.
  static void frames(int count) {
    for (int i = 0; i < count; ++i) rt::FrameHub::main().tick();
  }
  // An empty string means that no window is open, so a test can compare for that case as well.
  static std::string currentWindow(Brakmoor& app) {
    KP_Window* window = app.gameManager()->screenManager().currentWindow();
    return window ? window->name() : "";
  }
  // Reads the record afresh from the test's save folder on each call, so it shows what has reached
  // the disk and not the score the running game holds.
  std::shared_ptr<KP_GameScore> stored() const {
    rt::RecordFolder saves(output / "saves");
    return KP_GameProgress(Settings::TOTAL_LEVELS, 1, false, &saves).loadGame("slot");
  }
  static Game& game(Brakmoor& app) { return static_cast<Game&>(app.gameManager()->game()); }
  // The bake takes a share of each frame's real time, so a loaded machine needs more frames.
  static void untilPlaying(Brakmoor& app) {
    // The bound of 5000 ticks turns a start that never finishes into a failure that prints
    // startupError(), instead of a test that hangs.
    for (int i = 0; i < 5000 && !app.playing(); ++i) app.tick();
    ASSERT_TRUE(app.playing()) << app.startupError();
  }
};

TEST_F(RealGame, TheHeroWalkedAcrossTheRoomIsAlwaysOnScreenAndItsLevelIsSavedAsItEnds) {
  Brakmoor app(options());
  untilPlaying(app);
  // The scroll checks further down mean something only if the view can move in both directions.
  ASSERT_TRUE(Settings::scrollX && Settings::scrollY);
  Game& played = game(app);
  bool complete = false;
  played.addEventListener("levelComplete", [&](rt::Event&) { complete = true; });
  // The level's own walk: its keys, frame by frame, as a player gives them.
  KP_WalkPlayer walk(rt::loadTextFile(std::string(KOVRA_ASSETS) + "/levels/walks/level_01.xml"),
                     "level_01.xml");
  // A cast to a reference throws std::bad_cast when the controller is of another class, so a
  // mismatch shows here and not as a hero that ignores its keys.
  auto& controller = dynamic_cast<GameController&>(*played.controller());
  double leftmostView = 0;
  int frame = 0;
  for (; frame < 900 && !complete; ++frame) {
    // The keys go in before the tick, so the game sees them in the same frame. When the walk has
    // no step to give, the loop still ticks, until the exit is reached or 900 frames have passed.
    if (std::optional<KP_WalkStep> step = walk.getStep()) controller.applyKeys(*step);
    app.tick();
    Hero* hero = played.hero();
    // There may be frames without a hero; they have no box to measure.
    if (!hero) continue;
    const rt::Rectangle box = hero->getBounds(nullptr);
    // The box is held against the 960 by 640 screen, so a view that lags behind the hero fails at
    // the first frame where any edge leaves it.
    ASSERT_GE(box.x, 0) << "frame " << frame;
    ASSERT_LE(box.x + box.width, 960) << "frame " << frame;
    ASSERT_GE(box.y, 0) << "frame " << frame;
    ASSERT_LE(box.y + box.height, 640) << "frame " << frame;
    // The field's x falls below 0 as the view moves right, so the minimum records the furthest
    // scroll.
    leftmostView = std::min(leftmostView, played.x());
  }
  ASSERT_TRUE(complete) << "the hero did not reach the exit in " << frame << " frames";
  EXPECT_LT(leftmostView, -200);  // the view scrolled to follow the hero
  // A touch on the scrolled play field points at the cell under it.
  const double s = Settings::gameScale;
  played.moveCursor(700, 300);
  // Undoes the scroll, then the scale, then the cell size of 52. At a scale of 18/13 a cell is 72
  // pixels wide, so with x() at -200 the touch at 700 gives 900 / 72 = 12.5, column 12.
  EXPECT_EQ(played.cursor->col, static_cast<int>((700 - played.x()) / s / 52));
  EXPECT_EQ(played.cursor->row, static_cast<int>((300 - played.y()) / s / 52));
  app.writeScreenshot((output / "at-exit.png").string());
  EXPECT_EQ(played.coinsCollected, played.coinsTotal);

  // A death on the way into the exit counts for nothing.
  played.dispatchEvent(rt::Event("gameOver"));
  // Compared again once the window is open: the frames of the delay must not take a life for the
  // gameOver event.
  const std::int32_t lives = Lives::lives;
  // The exit has been reached, but the record is written only after the delay below, so the disk
  // must not show the level as solved yet.
  EXPECT_FALSE(stored()->levelIsSolved(1));
  for (int i = 0; i < GameScreen::COMPLETE_DELAY; ++i) app.tick();
  EXPECT_EQ(currentWindow(app), "complete");
  EXPECT_EQ(Lives::lives, lives);
  // On disk as the window opens.
  auto onDisk = stored();
  EXPECT_TRUE(onDisk->levelIsSolved(1));
  EXPECT_EQ(onDisk->getLevel(1)->stars, 3);
  // The pause button is not heard over the window.
  app.gameManager()->screenManager().gameScreen().pauseButton()->dispatchEvent(rt::Event("buttonTriggered"));
  // Gives a press that was wrongly accepted time to take effect; the checks then cover both the
  // window on show and one waiting behind it.
  frames(30);
  EXPECT_EQ(currentWindow(app), "complete");
  EXPECT_FALSE(app.gameManager()->screenManager().hasNextWindow());
}

// An object that is not given back forces its pool to make another at the next start, so over 100
// starts even one lost object a start shows in the counts. The heap figure catches what lives
// outside the pools.
TEST_F(RealGame, AHundredLevelStartsLeaveThePoolsAndTheHeapFlat) {
  Brakmoor app(options());
  untilPlaying(app);
  struct Counts {
    std::size_t tiles, rooms, pointers, tweenPools, containers, sprites, spriteViews, clipViews,
        containerViews;
    // Compares all the members, so a new pool needs a field here and its count at the same
    // position in made(), which fills the struct by order.
    bool operator==(const Counts&) const = default;
  };
  const auto made = [] {
    return Counts{KP_Tile::pool().madeCount(),
                  KP_Room::pool().madeCount(),
                  KP_ObjectPointer::pool().madeCount(),
                  KP_TweenPool::pool().madeCount(),
                  KP_GpuContainer::pool().madeCount(),
                  KP_GpuSprite::pool().madeCount(),
                  SpriteViews::spritePool().madeCount(),
                  ClipViews::clipPool().madeCount(),
                  Containers::containerPool().madeCount()};
  };
  // Each start changes the game screen to itself under the fader.
  const auto cycle = [&] {
    // The 45 frames let the change of screen finish and play begin; the ten with the right key
    // down make a cycle cover some play as well as the building of the level.
    app.gameManager()->startLevel(1);
    frames(45);
    game(app).rightKey = true;
    frames(10);
  };
  // The pools grow to the most that two builds of the level hold at once, then stay.
  for (int i = 0; i < 15; ++i) cycle();
  const Counts settled = made();
  // Taken after the warm-up, so that growth from the first starts does not count. uordblks is the
  // number of bytes malloc has handed out and not got back.
  const std::size_t heapBefore = mallinfo2().uordblks;
  for (int i = 0; i < 100; ++i) cycle();
  EXPECT_EQ(made(), settled);
#ifndef KOVRA_UNDER_ASAN
  // The slack of 256 KiB over 100 starts is about 2.6 KiB a start. Address sanitizer puts its own
  // allocator in place of malloc, so there glibc's figures would not describe this heap.
  const std::size_t heapAfter = mallinfo2().uordblks;
  EXPECT_LT(heapAfter, heapBefore + 256 * 1024) << heapBefore << " -> " << heapAfter;
#else
  (void)heapBefore;
#endif
}

TEST_F(RealGame, ALevelThatCannotBeReadIsReportedAndTheLevelListShows) {
  // The game's assets without level 7: links to its own but for that one file.
  const fs::path assets = output / "assets";
  // A real folder, since a link to the whole levels folder would bring level_07.xml along.
  fs::create_directories(assets / "levels");
  for (const auto& entry : fs::directory_iterator(KOVRA_ASSETS))
    if (entry.path().filename() != "levels")
      fs::create_symlink(entry.path(), assets / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(fs::path(KOVRA_ASSETS) / "levels"))
    if (entry.path().filename() != "level_07.xml")
      fs::create_symlink(entry.path(), assets / "levels" / entry.path().filename());
  Brakmoor app(options({"--assets", assets.string()}));
  untilPlaying(app);
  app.gameManager()->startLevel(7);
  // The failure is looked for after these frames, when the change of screen has run its course: no
  // level loaded, the list on show and no fader left over it.
  frames(120);
  EXPECT_NE(app.gameManager()->levelError().find("level_07.xml"), std::string::npos)
      << app.gameManager()->levelError();
  EXPECT_FALSE(app.gameManager()->game().levelLoaded());
  EXPECT_EQ(app.gameManager()->screenManager().currentScreen()->name(), "Levels");
  EXPECT_FALSE(app.gameManager()->screenManager().currentFader());
}

TEST_F(RealGame, DeathsCostALifeFromTheThirdSolvedLevelAndAPauseHoldsTheWindow) {
  Brakmoor app(options());
  untilPlaying(app);
  Game& played = game(app);
  const std::int32_t lives = Lives::lives;
  played.killHero();
  EXPECT_EQ(Lives::lives, lives);  // two solved levels or fewer: free
  frames(GameScreen::GAME_OVER_DELAY);
  EXPECT_EQ(currentWindow(app), "gameOver");

  // Marks three levels as solved, the number from which a death costs a life.
  for (std::uint32_t level : {1u, 2u, 3u}) app.gameManager()->gameScore().saveScore(3, 100, 300, level);
  // The hero died above, so the level is started again; the two assertions below make sure there
  // is a live one to kill.
  app.gameManager()->dispatchEvent(KP_GameEvent(KP_GameEvent::RESTART_LEVEL));
  frames(60);
  ASSERT_TRUE(played.running());
  ASSERT_TRUE(played.hero());
  played.killHero();
  EXPECT_EQ(Lives::lives, lives - 1);
  // Pausing right after the death must stop the countdown: twice the delay passes with no window,
  // and once play resumes one full delay is enough to bring it.
  played.pauseGame();
  frames(GameScreen::GAME_OVER_DELAY * 2);
  EXPECT_EQ(currentWindow(app), "");
  played.startGame();
  frames(GameScreen::GAME_OVER_DELAY);
  EXPECT_EQ(currentWindow(app), "gameOver");
}

TEST_F(RealGame, AReplayedWalkPlaysLevelOneToItsEnd) {
  const std::string walk = (output / "walk_1.xml").string();
  // The unnamed stream closes at the end of this statement, so the file is complete before the app
  // opens it.
  std::ofstream(walk) << WalkScript::compile(
      rt::loadTextFile(std::string(KOVRA_ASSETS) + "/levels/walks/level_01.walk"), "level_01.walk");
  Brakmoor app(options({"--replay", walk}));
  untilPlaying(app);
  bool complete = false;
  game(app).addEventListener("levelComplete", [&](rt::Event&) { complete = true; });
  // Has to cover the walk and the COMPLETE_DELAY frames after it, because the record checked below
  // is saved only then.
  frames(900);
  EXPECT_TRUE(complete);
  EXPECT_TRUE(stored()->levelIsSolved(1));
}

TEST_F(RealGame, TheSoundSwitchReachesTheSavedRecord) {
  Brakmoor app(options());
  untilPlaying(app);
  KP_SoundPlayer::setClassEnabled(false);
  app.gameManager()->saveProgress();
  EXPECT_FALSE(stored()->enableSound);
  // The switch belongs to the class and outlives this app, so it is put back for the tests that
  // follow in the same process.
  KP_SoundPlayer::setClassEnabled(true);
}

}  // namespace
}  // namespace programtest
