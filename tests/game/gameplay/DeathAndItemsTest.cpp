#include <cmath>

#include "game/GameTestSupport.hpp"
#include "game/gameplay/Collider.hpp"
#include "game/objects/Box.hpp"
#include "game/objects/Coin.hpp"
#include "game/objects/Enemy.hpp"
#include "game/objects/Ragdoll.hpp"
#include "runtime/physics/Body.hpp"

namespace {

using gametest::GameTest;

class DeathAndItems : public GameTest {};

TEST_F(DeathAndItems, ACoinIsCountedOnceThoughTheHeroStaysInsideIt) {
  open("flat.xml");
  EXPECT_EQ(game->coinsTotal, 1);
  EXPECT_EQ(game->coinsCollected, 0);
  auto* coin = named<Coin>("coin");
  game->rightKey = true;
  framesUntil([&] { return coin->collected(); }, 100);
  game->rightKey = false;
  EXPECT_EQ(game->coinsCollected, 1);
  frames(3);  // the hero stands inside where the coin was
  EXPECT_EQ(game->coinsCollected, 1);
  EXPECT_TRUE(coin->bodies().empty());
  frames(40);  // it rose, faded and ended
  EXPECT_TRUE(objects<Coin>().empty());
  EXPECT_EQ(game->coinsCollected, 1);
  EXPECT_EQ(game->coinsTotal, 1);

  game->restartLevel();  // a new build counts afresh
  EXPECT_EQ(game->coinsCollected, 0);
  EXPECT_EQ(game->coinsTotal, 1);
}

TEST_F(DeathAndItems, SpikesKillOnlyPastTheirOverlap) {
  open("spikes_edge.xml");  // about 4 by 41 pixels inside the spikes
  frames(30);
  EXPECT_TRUE(Hero::isAlive);
  EXPECT_EQ(count(GameEvent::GAME_OVER), 0);

  open("spikes_deep.xml");  // about 10 by 41
  frames(3);
  EXPECT_FALSE(Hero::isAlive);
  EXPECT_EQ(objects<Ragdoll>().size(), 1u);
  EXPECT_EQ(count(GameEvent::GAME_OVER), 1);
}

TEST_F(DeathAndItems, WalkingIntoASpikePitEndsTheHeroInOneRagdollAndOneGameOver) {
  open("spikes.xml");
  game->rightKey = true;
  framesUntil([&] { return !Hero::isAlive; }, 200);
  frames(20);  // the ragdoll lies in the spikes: nothing dies twice
  EXPECT_EQ(objects<Ragdoll>().size(), 1u);
  EXPECT_EQ(count(GameEvent::GAME_OVER), 1);
  EXPECT_EQ(game->hero(), nullptr);
  EXPECT_EQ(game->killHero(), nullptr);
}

TEST_F(DeathAndItems, TouchingAChasingEnemyGivesOneRagdollPushedByTheEnemyAndOneGameOver) {
  open("chase.xml");
  auto* enemy = named<Enemy>("red");
  framesUntil([&] { return !Hero::isAlive; }, 400);
  ASSERT_FALSE(Hero::isAlive);
  std::vector<Ragdoll*> ragdolls = objects<Ragdoll>();
  ASSERT_EQ(ragdolls.size(), 1u);
  EXPECT_EQ(count(GameEvent::GAME_OVER), 1);
  // The bone views of the hero's clip went over to the ragdoll, one per part.
  Ragdoll& ragdoll = *ragdolls.front();
  EXPECT_EQ(ragdoll.numChildren(), Ragdoll::PARTS);
  EXPECT_EQ(ragdoll.bodies().size(), Ragdoll::PARTS);
  EXPECT_EQ(ragdoll.joints().size(), 20u);  // a pivot and an angle limit per joint
  frames(30);
  // The head was pushed the way the enemy rolled (to the left), and stands in for the hero.
  EXPECT_LT(ragdoll.part(Ragdoll::HEAD)->position().x, ragdoll.posX);
  // Read before the frame's physics step, so one step behind.
  EXPECT_NEAR(Hero::pos.x, ragdoll.part(Ragdoll::HEAD)->position().x, 10);
  EXPECT_EQ(count(GameEvent::GAME_OVER), 1);
  EXPECT_FALSE(enemy->dying());
  EXPECT_EQ(objects<Ragdoll>().size(), 1u);
}

TEST_F(DeathAndItems, TwoKillsInOneFrameBuildOneRagdoll) {
  open("flat.xml");
  frames(2);
  Ragdoll* first = game->killHero();
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(game->killHero(), nullptr);
  Hero::deadFlag = true;
  frames(2);
  EXPECT_EQ(objects<Ragdoll>().size(), 1u);
  EXPECT_EQ(count(GameEvent::GAME_OVER), 1);
}

TEST_F(DeathAndItems, AHeroFacingLeftFallsAsAMirroredRagdoll) {
  open("flat.xml");
  game->leftKey = true;
  frames(2);
  game->leftKey = false;
  ASSERT_TRUE(hero().flipH());
  const double heroX = std::trunc(hero().x());
  Ragdoll* ragdoll = game->killHero();
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_TRUE(ragdoll->flip);
  // The left hand (drawn on the hero's left at -6) now lies on the right of the hero's x.
  EXPECT_GT(ragdoll->getViewAt(Ragdoll::HAND_LEFT_UP)->x(), heroX);
  EXPECT_EQ(ragdoll->getViewAt(Ragdoll::HAND_LEFT_UP)->scaleX(), -1);
}

TEST_F(DeathAndItems, AnExplosionAtTheUpperBodyPushesItUpInsteadOfNowhere) {
  open("flat.xml");
  frames(2);
  Ragdoll* ragdoll = game->killHero();
  rt::physics::Body& upper = *ragdoll->part(Ragdoll::BODY_UP);
  const rt::physics::Vec2 before = upper.velocity();
  ragdoll->addExplodeImpulse(upper.position());
  const rt::physics::Vec2 after = upper.velocity();
  EXPECT_TRUE(after.finite());
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y - before.y, -Ragdoll::EXPLODE_IMPULSE / upper.mass(), 1e-6);
}

// A box thrown at the hero kills it from 300 px/s on.
class BoxHit : public DeathAndItems, public testing::WithParamInterface<double> {};

TEST_P(BoxHit, AFastBoxKillsTheHeroItHitsAndASlowOneDoesNot) {
  open("box.xml");
  frames(5);
  auto* box = named<Box>("box");
  box->body()->setPosition({hero().x() + 60, hero().y() - 30});
  box->body()->setVelocity({-GetParam(), 0});
  frames(10);
  const bool killed = GetParam() >= Collider::ENEMY_KILL_IMPULSE;
  EXPECT_EQ(!Hero::isAlive, killed);
  EXPECT_EQ(count(GameEvent::GAME_OVER), killed ? 1 : 0);
  EXPECT_FALSE(Hero::deadFlag);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BoxHit, testing::Values(150.0, 280.0, 320.0, 600.0));

}  // namespace
