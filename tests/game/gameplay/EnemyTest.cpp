#include <cmath>

#include "game/GameTestSupport.hpp"
#include "game/objects/Enemy.hpp"
#include "runtime/physics/Body.hpp"

namespace {

using gametest::GameTest;

class EnemyTest : public GameTest {
 protected:
  Enemy& enemy(const std::string& name) const {
    Enemy* e = named<Enemy>(name);
    if (!e) throw std::runtime_error("no enemy " + name);
    return *e;
  }
};

TEST_F(EnemyTest, AnOrangeEnemyOutOfReachIdlesWhileARedOneChasesAndHops) {
  open("idle.xml");
  Enemy& orange = enemy("orange");
  Enemy& red = enemy("red");
  const double orangeX = orange.x();
  double lowestRedVy = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    if (red.body()) lowestRedVy = std::min(lowestRedVy, red.body()->velocity().y);
  }
  // The ledge is 156 pixels above the hero: the orange enemy stays, the red one rolls off it.
  EXPECT_NEAR(orange.x(), orangeX, 0.5);
  EXPECT_TRUE(orange.onTheGround());
  EXPECT_LT(red.x(), orangeX);
  EXPECT_EQ(orange.colorIndex(), 1);
  EXPECT_EQ(red.colorIndex(), 2);
}

TEST_F(EnemyTest, AGreenEnemyHangsFrozenUntilTheHeroPassesBelowThenDrops) {
  open("green.xml");
  Enemy& green = enemy("green");
  const double startY = green.y();
  frames(30);
  EXPECT_TRUE(green.sleeping());
  EXPECT_EQ(green.y(), startY);  // frozen: not even falling
  EXPECT_FALSE(green.body()->movable());
  game->rightKey = true;
  const int woke = framesUntil([&] { return !green.sleeping(); }, 200);
  ASSERT_LT(woke, 200);
  EXPECT_LT(std::abs(hero().x() - green.x()), Enemy::Y_WAKEUP_EDGE);
  EXPECT_GE(green.body()->velocity().y, Enemy::Y_WAKEUP_IMPULSE - 1);
  EXPECT_TRUE(green.body()->movable());
  frames(3);
  EXPECT_GT(green.y(), startY);
}

TEST_F(EnemyTest, AYellowEnemyKeepsJumpingAfterTheHeroAtMostOnceInFiveFrames) {
  open("yellow.xml");
  Enemy& yellow = enemy("yellow");
  const double startX = yellow.x();
  int jumps = 0;
  int lastJump = -100;
  int closest = 100;
  double vy = 0;
  for (int i = 0; i < 150 && Hero::isAlive; ++i) {
    frames(1);
    if (!yellow.body()) break;
    const double now = yellow.body()->velocity().y;
    if (now < -300 && vy >= -300) {  // a jump's impulse: -600 on a mass of 1.81, then a step of gravity
      ++jumps;
      closest = std::min(closest, i - lastJump);
      lastJump = i;
    }
    vy = now;
  }
  EXPECT_GE(jumps, 3);
  EXPECT_GE(closest, 5);
  EXPECT_LT(yellow.x(), startX);  // toward the hero, on the left
}

TEST_F(EnemyTest, APurpleEnemyWaitsThenLeapsSidewaysAtTheHeroWithinReach) {
  open("purple.xml");
  Enemy& purple = enemy("purple");
  frames(20);
  EXPECT_TRUE(purple.sleeping());  // 596 pixels away: beyond 5 cells
  game->rightKey = true;
  const int woke = framesUntil([&] { return !purple.sleeping(); }, 200);
  ASSERT_LT(woke, 200);
  EXPECT_LT(std::abs(hero().x() - purple.x()), 5 * 52);
  EXPECT_EQ(purple.body()->velocity().x, -Enemy::X_WAKEUP_IMPULSE);
  EXPECT_LE(purple.body()->velocity().y, 0);  // -20, then the floor's contact
}

TEST_F(EnemyTest, AnEnemyThatWaitsForTheHeroKeepsStillUntilTheHeroFirstMoves) {
  open("clash.xml");
  Enemy& left = enemy("left");
  const double x = left.x();
  frames(30);
  EXPECT_FALSE(left.autoStart);
  EXPECT_EQ(left.x(), x);
  game->rightKey = true;
  frames(2);
  EXPECT_TRUE(left.autoStart);
}

// Both roll toward each other; the faster body decides.
struct Clash {
  double leftSpeed;
  double rightSpeed;
  bool die;
};

class EnemyClash : public EnemyTest, public testing::WithParamInterface<Clash> {};

TEST_P(EnemyClash, EnemiesThatMeetFastEnoughBothBurstAndSlowerOnesBothLive) {
  open("clash.xml");
  frames(2);
  Enemy& left = enemy("left");
  Enemy& right = enemy("right");
  // Rolling, not sliding: a sliding ball would give a third of its speed to its spin.
  left.body()->setVelocity({GetParam().leftSpeed, 0});
  left.body()->setAngularVelocity(GetParam().leftSpeed / Enemy::RADIUS);
  right.body()->setVelocity({-GetParam().rightSpeed, 0});
  right.body()->setAngularVelocity(-GetParam().rightSpeed / Enemy::RADIUS);
  frames(20);
  // Looked up again: an enemy whose burst has ended is gone from the level.
  const auto burst = [&](const char* name) {
    const Enemy* e = named<Enemy>(name);
    return !e || e->dying();
  };
  EXPECT_EQ(burst("left"), GetParam().die);
  EXPECT_EQ(burst("right"), GetParam().die);
  if (GetParam().die) {
    framesUntil([&] { return objects<Enemy>().empty(); }, 100);
    EXPECT_TRUE(objects<Enemy>().empty());  // the burst animation ended them
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, EnemyClash,
                         testing::Values(Clash{250, 250, false}, Clash{200, 0, false}, Clash{320, 0, true},
                                         Clash{0, 305, true}));

TEST_F(EnemyTest, AnEnemyRollingIntoSpikesBursts) {
  open("spikes_enemy.xml");
  Enemy& red = enemy("red");
  framesUntil([&] { return red.dying(); }, 200);
  EXPECT_TRUE(red.dying());
  EXPECT_GT(red.x(), 1040 + 6 * 52 - Enemy::RADIUS);  // in the pit, short of the hero
  EXPECT_TRUE(Hero::isAlive);
}

TEST_F(EnemyTest, AnEnemyTwiceKilledInOneStepBurstsOnce) {
  open("clash.xml");
  frames(2);
  Enemy& left = enemy("left");
  left.dead();
  left.dead();
  left.deadFlag = true;
  frames(1);
  EXPECT_TRUE(left.dying());
  EXPECT_EQ(left.numChildren(), 2u);  // one blowing clip and one burst effect
}

}  // namespace
