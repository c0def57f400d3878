#include "game/GameTestSupport.hpp"
#include "game/objects/Powerup.hpp"

namespace {

using gametest::GameTest;

class ControllerTest : public GameTest {};

TEST_F(ControllerTest, ArrowsAndLettersSetTheDirectionFlagsWhileHeld) {
  struct Key {
    std::uint32_t code;
    bool Game::*flag;
  };
  for (const Key key : {Key{37, &Game::leftKey}, Key{65, &Game::leftKey}, Key{39, &Game::rightKey},
                        Key{68, &Game::rightKey}, Key{38, &Game::upKey}, Key{87, &Game::upKey}}) {
    controller->keyDown(key.code);
    EXPECT_TRUE((*game).*key.flag) << key.code;
    controller->keyUp(key.code);
    EXPECT_FALSE((*game).*key.flag) << key.code;
  }
  controller->keyDown(39);
  controller->keyDown(37);
  controller->keyUp(39);
  EXPECT_TRUE(game->leftKey);  // left still held
  EXPECT_FALSE(game->rightKey);
}

TEST_F(ControllerTest, F1FlipsTheDebugDrawingOncePerPressOfARunningLevel) {
  controller->keyDown(GameController::KEY_F1);
  EXPECT_FALSE(game->drawDebugData);  // no level yet
  open("flat.xml");
  controller->keyDown(GameController::KEY_F1);
  controller->keyDown(GameController::KEY_F1, true);  // the key's repeat
  controller->keyUp(GameController::KEY_F1);
  EXPECT_TRUE(game->drawDebugData);
}

TEST_F(ControllerTest, RRebuildsTheRunningLevelAndDropsItsPendingTimeouts) {
  controller->keyDown(GameController::KEY_R);  // nothing opened yet
  EXPECT_TRUE(events.empty());

  // Untouched, the pick-up's three blocks join the supply of one 30 frames after the touch.
  open("pickup.xml");
  game->rightKey = true;
  framesUntil([&] { return named<Powerup>("powerup")->bodies().empty(); }, 100);
  game->rightKey = false;
  frames(31);
  ASSERT_EQ(game->powerups.size(), 1u);
  EXPECT_EQ(game->powerups.front()->amount(), 4);

  // Restarted before the 30 frames are over, the new build has its own supply of one only.
  game->restartLevel();
  game->rightKey = true;
  framesUntil([&] { return named<Powerup>("powerup")->bodies().empty(); }, 100);
  game->rightKey = false;
  events.clear();
  controller->keyDown(GameController::KEY_R);
  controller->keyDown(GameController::KEY_R, true);
  controller->keyUp(GameController::KEY_R);
  EXPECT_EQ(events, (std::vector<std::string>{"startLevel", "updateBlocks"}));
  frames(40);
  ASSERT_EQ(game->powerups.size(), 1u);
  EXPECT_EQ(game->powerups.front()->amount(), 1);
  EXPECT_TRUE(game->running());  // R does not need startGame
  EXPECT_NEAR(hero().x(), 1040 + 104, 0.5);
}

TEST_F(ControllerTest, EveryBuildSendsStartLevelBeforeUpdateBlocks) {
  open("flat.xml");
  EXPECT_EQ(events, (std::vector<std::string>{"startLevel", "updateBlocks"}));
  EXPECT_TRUE(game->powerups.empty());  // a level without supplies
}

}  // namespace
