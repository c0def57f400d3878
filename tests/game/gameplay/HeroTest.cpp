#include <cmath>

#include "game/GameTestSupport.hpp"
#include "game/objects/Box.hpp"
#include "game/objects/Exit.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "runtime/physics/Body.hpp"

namespace {

using gametest::GameTest;

// The floor's top in world pixels: the room's row 13, one room down.
constexpr double kFloor = MapOptions::ROOM_HEIGHT + 13 * 52;

class HeroTest : public GameTest {};

TEST_F(HeroTest, StandsOnTheFloorGrippingAndRunsAtItsSpeedOnceAKeyIsHeld) {
  open("flat.xml");
  frames(30);
  EXPECT_EQ(hero().state(), Hero::STAND_STATE);
  EXPECT_TRUE(hero().onTheGround);
  EXPECT_NEAR(hero().y(), kFloor, 1.5);
  EXPECT_TRUE(hero().gripping());
  EXPECT_EQ(hero().material().dynamicFriction(), Hero::GRIP_FRICTION);
  EXPECT_FALSE(Hero::started);

  game->rightKey = true;
  frames(1);
  EXPECT_EQ(hero().state(), Hero::RUN_STATE);
  EXPECT_FALSE(hero().gripping());  // the first step lets go in the same call
  const double startX = hero().x();
  frames(25);
  EXPECT_NEAR((hero().x() - startX) / 25, Hero::RUN_SPEED / 50, 0.01);  // 200 px/s at 50 steps a second
  EXPECT_TRUE(Hero::started);
  EXPECT_FALSE(hero().flipH());

  // Both keys: right wins. Then left alone turns the hero round.
  game->leftKey = true;
  frames(2);
  EXPECT_GT(hero().body->velocity().x, 0);
  game->rightKey = false;
  frames(2);
  EXPECT_EQ(hero().body->velocity().x, -Hero::RUN_SPEED);
  EXPECT_TRUE(hero().flipH());
  game->leftKey = false;
  frames(1);
  EXPECT_EQ(hero().state(), Hero::STAND_STATE);
  EXPECT_EQ(hero().body->velocity().x, 0);
}

TEST_F(HeroTest, JumpsOnlyFromTheGroundAndStandsAgainOnceTheJumpClipHasEnded) {
  open("flat.xml");
  frames(5);
  game->upKey = true;
  frames(1);
  game->upKey = false;
  EXPECT_EQ(hero().state(), Hero::JUMP_STATE);
  double top = hero().y();
  int airborne = 0;
  while (hero().state() == Hero::JUMP_STATE && airborne < 200) {
    frames(1);
    top = std::min(top, hero().y());
    ++airborne;
    if (airborne == 10) {
      game->upKey = true;  // no second jump in the air
      frames(1);
      game->upKey = false;
      ++airborne;
    }
  }
  // -510 px/s against 980 px/s²: about 133 pixels up, about 1.04 s in the air.
  EXPECT_NEAR(kFloor - top, 510.0 * 510.0 / (2 * 980), 8);
  EXPECT_NEAR(airborne, 52, 4);
  EXPECT_EQ(hero().state(), Hero::STAND_STATE);
  EXPECT_TRUE(hero().onTheGround);
  EXPECT_NEAR(hero().y(), kFloor, 1.5);
  EXPECT_TRUE(hero().clip->currentState() == Hero::STAND_STATE);
}

TEST_F(HeroTest, PushesABoxAtThePushSpeedAndHoldsItsSpeed) {
  open("box.xml");
  frames(10);
  game->rightKey = true;
  const int reached = framesUntil([&] { return hero().state() == Hero::PUSH_STATE; }, 120);
  ASSERT_LT(reached, 120);
  auto* box = named<Box>("box");
  const double boxStart = box->x();
  frames(40);
  EXPECT_EQ(hero().state(), Hero::PUSH_STATE);
  EXPECT_TRUE(hero().isPushing());
  // The hero asks for 90 px/s and the box is held to 61 px/s: they move on together between the two.
  const double moved = box->x() - boxStart;
  EXPECT_GT(moved, 40 * Hero::MAX_PUHSING_SPEED / 50 * 0.9);
  EXPECT_LT(moved, 40 * Hero::PUSH_SPEED / 50);
  EXPECT_LE(std::abs(box->body()->velocity().x), Hero::PUSH_SPEED);
  game->rightKey = false;
  frames(2);
  EXPECT_EQ(hero().state(), Hero::STAND_STATE);
}

TEST_F(HeroTest, WalksIntoTheExitOnTheGroundAndCompletesTheLevelOnce) {
  open("exit.xml");
  game->rightKey = true;
  const int reached = framesUntil([&] { return hero().exitMode; }, 200);
  ASSERT_LT(reached, 200);
  game->rightKey = false;
  EXPECT_EQ(count(GameEvent::LEVEL_COMPLETE), 1);
  auto* exit = named<Exit>("exit");
  framesUntil([&] { return game->hero() == nullptr; }, 300);
  EXPECT_FALSE(Hero::isAlive);
  EXPECT_EQ(game->hero(), nullptr);
  EXPECT_EQ(count(GameEvent::LEVEL_COMPLETE), 1);
  EXPECT_EQ(count(GameEvent::GAME_OVER), 0);
  EXPECT_TRUE(exit->bodies().empty());  // the door swung: the exit cannot be entered again
  EXPECT_EQ(game->killHero(), nullptr);
}

// At 4 pixels a step, a walk that starts 2 pixels off a multiple of 4 from the door would step
// over it and back for ever; crossing the door counts as arriving.
class ExitApproach : public HeroTest, public testing::WithParamInterface<double> {};

TEST_P(ExitApproach, TheWalkIntoTheExitArrivesFromAnyDistance) {
  open("exit.xml");
  frames(2);
  auto* exit = named<Exit>("exit");
  hero().body->setPosition({exit->x() + GetParam(), hero().body->position().y});
  frames(1);
  hero().exit(*exit);
  const int walked = framesUntil([&] { return hero().state() == Hero::EXIT_STATE; }, 60);
  EXPECT_LT(walked, 60);
  EXPECT_EQ(hero().x(), exit->x());
  EXPECT_TRUE(hero().flipH());  // faces left at the door, whichever side it came from
  EXPECT_TRUE(hero().bodies().empty());
}

INSTANTIATE_TEST_SUITE_P(Distances, ExitApproach, testing::Values(-6.0, -10.0, 6.0, 7.0, 1.0, 30.0));

}  // namespace
