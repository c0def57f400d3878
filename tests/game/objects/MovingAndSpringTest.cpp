/*
 * Plays blocks, springs and pick-ups inside real level files and checks where they and the hero
 * end up after a number of frames. A test first opens a level through openObjects, because placing
 * a block or looking up a named object works on the game that this fills. It then advances the
 * game with frames or framesUntil, or calls a collision method directly when an exact speed or
 * overlap is needed. Positions are compared with worldX, so the expectations are written in cells
 * and not in pixels.
 */
#include <cmath>

#include "game/objects/ObjectsTestSupport.hpp"
#include "game/objects/Powerup.hpp"
#include "game/objects/blocks/DoubleMovingBlock.hpp"
#include "game/objects/blocks/MovingBlock.hpp"
#include "game/objects/blocks/SpringBlock.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"

namespace {

class MovingBlocks : public objectstest::ObjectsTest {};

TEST_F(MovingBlocks, ABackAndForthBlockCarriesTheHeroAndTurnsAtTheWall) {
  openObjects("moving.xml");  // the hero stands where the block goes; a wall at column 15
  auto* block = place<DoubleMovingBlock>(BlockType::DOUBLE_MOVING, 2, 12);
  EXPECT_FALSE(block->invertSpeed());  // column 2 lies left of the middle: it starts rightward
  const double startX = block->x();
  const double offset = hero().x() - block->x();
  frames(150);
  EXPECT_GT(block->x(), startX + 100);
  EXPECT_NEAR(hero().x() - block->x(), offset, 6);  // the hero rode along
  double rightmost = block->x();
  // The loop that follows may run only after the turn, so the flag is asserted again: framesUntil
  // also gives up after 600 frames.
  framesUntil([&] { return block->invertSpeed(); }, 600);
  ASSERT_TRUE(block->invertSpeed());
  // The peak is tracked past the turn as well, and these frames give the block time to come away
  // from it, which the last check needs.
  for (int i = 0; i < 30; ++i) {
    frames(1);
    rightmost = std::max(rightmost, block->x());
  }
  // It met the wall with its sensor, at column 14, and went back.
  EXPECT_LE(rightmost, worldX(14) + 3);
  EXPECT_GE(rightmost, worldX(14) - 3);
  EXPECT_LT(block->x(), rightmost);
}

TEST_F(MovingBlocks, BackAndForthBlocksStartTowardTheRoomsMiddle) {
  openObjects("moving.xml");
  // The two columns bracket the switch in a room 20 cells wide: from column 10 a block still
  // starts rightward, from column 11 it starts leftward.
  EXPECT_FALSE(place<DoubleMovingBlock>(BlockType::DOUBLE_MOVING, 10, 8)->invertSpeed());
  EXPECT_TRUE(place<DoubleMovingBlock>(BlockType::DOUBLE_MOVING, 11, 6)->invertSpeed());
}

TEST_F(MovingBlocks, AOneWayBlockStopsAtTheWallAndAgainstItNeverMoves) {
  openObjects("moving.xml");
  auto* against = place<MovingBlock>(BlockType::MOVING, 14, 12, MovingBlock::RIGHT);
  auto* sliding = place<MovingBlock>(BlockType::MOVING, 14, 10, MovingBlock::LEFT);
  frames(60);
  EXPECT_NEAR(against->x(), worldX(14), 0.5);
  // A running pause shows that the wall is holding the block, not that it failed to start.
  EXPECT_GT(against->pauseTimer(), 0);
  EXPECT_LT(sliding->x(), worldX(14) - 10);  // a free way: it sets off, speeding up
}

TEST_F(MovingBlocks, APauseLetsTheSpeedTweenRunOn) {
  openObjects("moving.xml");
  auto* block = place<MovingBlock>(BlockType::MOVING, 6, 8, MovingBlock::DOWN);
  frames(30);
  const double before = block->speed;
  EXPECT_GT(before, 0);
  // The second argument is the overlap in pixels. The block's own body serves as the box, so no
  // second object is needed.
  block->collideWithBox(*block->body(), 0.5);  // below a pixel: no pause
  EXPECT_EQ(block->pauseTimer(), 0);
  block->collideWithBox(*block->body(), 2);
  EXPECT_EQ(block->pauseTimer(), MovingBlock::PAUSE_DELAY);
  EXPECT_EQ(block->speed, 0);
  block->collideWithBox(*block->body(), 2);  // a running pause is not renewed
  frames(1);
  EXPECT_EQ(block->pauseTimer(), MovingBlock::PAUSE_DELAY - 1);
  // The collision set the speed to 0 but left the tween alive, so later frames write its growing
  // value again. The upper bound shows that the block is still speeding up.
  frames(5);
  EXPECT_GT(block->speed, 0);  // the tween went on raising it
  EXPECT_LT(block->speed, MovingBlock::BLOCK_SPEED);
}

class Springs : public objectstest::ObjectsTest {};

TEST_F(Springs, ASpringThrowsTheHeroUpAgainEachTimeItHasReloaded) {
  openObjects("spring.xml");  // the hero falls onto cell (2, 12)
  auto* spring = place<SpringBlock>(BlockType::SPRING, 2, 12, SpringBlock::UP);
  // Cells are 52 pixels wide, so the centre lies 26 to the right of the cell's worldX.
  EXPECT_EQ(spring->x(), worldX(2) + 26);  // it stands on the cell's centre
  int throws = 0;
  bool rising = false;
  for (int i = 0; i < 400; ++i) {
    frames(1);
    // Up is negative y. A throw is counted when the speed first passes 400 upward, so speeds of
    // -500, -450 and -300 on successive frames make one throw, not two.
    const bool now = hero().body->velocity().y < -400;
    if (now && !rising) ++throws;
    rising = now;
  }
  EXPECT_GE(throws, 2);
  EXPECT_TRUE(Hero::isAlive);
}

TEST_F(Springs, ASidewaysSpringKeepsTheHerosRunAndAddsItsPush) {
  openObjects("spring.xml");
  auto* spring = place<SpringBlock>(BlockType::SPRING, 8, 8, SpringBlock::RIGHT);
  frames(2);
  rt::physics::Body& body = *hero().body;
  body.setVelocity({50, 120});
  spring->collide(body);
  // The push is added to the run along the spring's direction, while the 120 across it is cleared.
  EXPECT_NEAR(body.velocity().x, 50 + SpringBlock::POWER, 1e-6);
  EXPECT_NEAR(body.velocity().y, 0, 1e-6);
  // The running clip marks the spring as firing; until it has reloaded, a further collision leaves
  // the body's speed alone.
  EXPECT_FALSE(spring->clip()->stopped);
  body.setVelocity({0, 0});
  spring->collide(body);  // firing: ignored
  EXPECT_EQ(body.velocity().x, 0);
}

class Supplies : public objectstest::ObjectsTest {};

TEST_F(Supplies, PickUpsJoinTheSupplyAfterTheirAnimationAndMatchingOnesAddUp) {
  openObjects("supplies.xml");
  ASSERT_EQ(game->powerups.size(), 1u);
  auto* morePlain = named<Powerup>("morePlain");
  auto* springs = named<Powerup>("springs");
  game->rightKey = true;
  // A pick-up loses its bodies when the hero takes it. A result below the limit of 200 means that
  // this happened and the wait did not simply run out.
  ASSERT_LT(framesUntil([&] { return morePlain->bodies().empty(); }, 200), 200);
  // The supply is unchanged while the collect animation plays; after COLLECT_TIME frames the
  // amount goes into the entry already there, so the size stays 1.
  EXPECT_EQ(game->powerups.size(), 1u);
  frames(Powerup::COLLECT_TIME);
  ASSERT_EQ(game->powerups.size(), 1u);
  EXPECT_EQ(game->powerups[0]->amount(), 3);
  framesUntil([&] { return springs->bodies().empty(); }, 200);
  game->rightKey = false;
  frames(Powerup::COLLECT_TIME + 1);
  ASSERT_EQ(game->powerups.size(), 2u);
  // A kind not yet in the supply is appended as the very object that was picked up, back at its
  // full scale.
  EXPECT_EQ(game->powerups[1], springs);
  EXPECT_EQ(springs->amount(), 3);
  EXPECT_EQ(springs->scaleX(), 1);
}

TEST_F(Supplies, TheCounterHoldsTheAmountAndNeverGoesBelowZero) {
  openObjects("supplies.xml");
  Powerup& supply = *game->powerups[0];
  // Each pair is an amount and the frame its circle shows: one digit uses frame 1, two digits
  // frame 2. The 0 comes last because the decrease after the loop must start from it.
  const std::pair<std::int32_t, std::uint32_t> cases[] = {{9, 1}, {10, 2}, {0, 1}};
  for (const auto& [amount, frame] : cases) {
    supply.setAmount(amount);
    EXPECT_EQ(supply.amount(), amount);
    EXPECT_EQ(supply.circle()->currentFrame(), frame) << amount;
  }
  supply.decrease();
  EXPECT_EQ(supply.amount(), 0);
  supply.setAmount(12);
  supply.decrease();
  EXPECT_EQ(supply.amount(), 11);
}

}  // namespace
