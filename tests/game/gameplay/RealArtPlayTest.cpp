// test program: real_art
// The gameplay on the game's own art: its hero animation, ragdoll outlines, enemy and cursor
// clips keep the contracts the gameplay relies on (a jump of 9 frames, an exit walk that ends,
// eleven ragdoll parts, a burst that ends the enemy).
#define GAMETEST_REAL_ART
#include "game/GameTestSupport.hpp"
#include "game/objects/Enemy.hpp"
#include "game/objects/Exit.hpp"
#include "game/objects/Ragdoll.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "runtime/physics/Body.hpp"

namespace {

class RealArt : public gametest::GameTest {};

TEST_F(RealArt, TheHeroJumpsLandsAndWalksIntoTheExit) {
  open("exit.xml");
  frames(5);
  game->upKey = true;
  frames(1);
  game->upKey = false;
  EXPECT_EQ(hero().state(), Hero::JUMP_STATE);
  framesUntil([&] { return hero().state() != Hero::JUMP_STATE; }, 120);
  EXPECT_EQ(hero().state(), Hero::STAND_STATE);
  game->rightKey = true;
  framesUntil([&] { return hero().exitMode; }, 200);
  game->rightKey = false;
  EXPECT_EQ(count(GameEvent::LEVEL_COMPLETE), 1);
  framesUntil([&] { return game->hero() == nullptr; }, 300);
  EXPECT_FALSE(Hero::isAlive);
}

TEST_F(RealArt, AChasingEnemyMakesARagdollOfElevenPartsAndBurstsOnSpikes) {
  open("chase.xml");
  framesUntil([&] { return !Hero::isAlive; }, 400);
  std::vector<Ragdoll*> ragdolls = objects<Ragdoll>();
  ASSERT_EQ(ragdolls.size(), 1u);
  EXPECT_EQ(ragdolls.front()->bodies().size(), Ragdoll::PARTS);
  EXPECT_EQ(ragdolls.front()->numChildren(), Ragdoll::PARTS);
  EXPECT_EQ(count(GameEvent::GAME_OVER), 1);

  open("spikes_enemy.xml");
  Enemy& red = *named<Enemy>("red");
  framesUntil([&] { return red.dying(); }, 200);
  ASSERT_TRUE(red.dying());
  // The burst animation's last frame ends the enemy (freed after that frame).
  framesUntil([&] { return objects<Enemy>().empty(); }, 300);
  EXPECT_TRUE(objects<Enemy>().empty());
}

}  // namespace
