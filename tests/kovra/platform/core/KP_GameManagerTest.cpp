/*
 * Connects a screen manager to a real game through a game manager and checks that events from
 * shown components pause, resume or stop the game. A component that has left the screen has no
 * dispatcher, so its events change nothing. The fixture adds the game and the frame to the one for
 * screens.
 */
#include "kovra/platform/core/KP_GameManager.hpp"
#include "kovra/platform/core/LevelTestSupport.hpp"
#include "kovra/platform/display/screenManager/ScreenTestSupport.hpp"

namespace screentest {
namespace {

// The using declarations make the dispatch method callable from the tests and take over the
// constructors.
class Frame : public KP_GameManager {
 public:
  using KP_GameManager::dispatchGameEvent;
  using KP_GameManager::KP_GameManager;
};

struct GameFrameTest : ScreensTest {
  void SetUp() override {
    ScreensTest::SetUp();
    game = std::make_unique<leveltest::TestGame>();
    game->constructor(std::make_unique<leveltest::TestCore>(), leveltest::gameMapOptions(),
                      std::make_unique<KP_PhysicOptions>(0, 980, 10, 10, 1.0 / 50));
    frame = std::make_unique<Frame>(manager.get(), game.get());
  }
  void TearDown() override {
    // The frame was given plain pointers to the manager and the game, so it goes before both.
    frame.reset();
    game.reset();
    KP_WorldStore::destroyAll();
    ScreensTest::TearDown();
  }
  std::unique_ptr<leveltest::TestGame> game;
  std::unique_ptr<Frame> frame;
};

TEST_F(GameFrameTest, ShownComponentsCommandTheGameAndHiddenOnesReachNobody) {
  manager->changeScreen("A");
  game->openLevel(leveltest::fixture("grid3x3.xml"), 1);
  game->startGame();
  a.command(KP_GameEvent::PAUSE_GAME);
  EXPECT_FALSE(game->running());
  manager->showWindowByName("W1");
  w1.command(KP_GameEvent::RESUME_GAME);
  EXPECT_TRUE(game->running());

  manager->clearWindows();  // keeps its target, but it is off screen
  a.setLocked(false);
  a.ask("B");
  EXPECT_EQ(a.eventDispatcher(), nullptr);
  // Without a dispatcher the pause reaches nobody, so the game resumed above keeps running.
  a.command(KP_GameEvent::PAUSE_GAME);
  EXPECT_TRUE(game->running());

  // Stopping goes further than pausing: the level is unloaded as well.
  frame->dispatchGameEvent(KP_GameEvent::STOP_GAME);
  EXPECT_FALSE(game->levelLoaded());
  EXPECT_FALSE(game->running());
  EXPECT_EQ(manager->parent(), frame.get());
}

TEST_F(GameFrameTest, AMissingScreenManagerOrGameIsRefused) {
  EXPECT_EQ(viewtest::errorOf([&] { Frame(nullptr, game.get()); }), "CORE_ERROR: screenManagerError");
  EXPECT_EQ(viewtest::errorOf([&] { Frame(manager.get(), nullptr); }), "CORE_ERROR: screenManagerError");
}

}  // namespace
}  // namespace screentest
