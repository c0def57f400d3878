#include "game/gameplay/GameEvent.hpp"
#include "game/objects/Explode.hpp"
#include "game/objects/ObjectsTestSupport.hpp"
#include "game/objects/Powerup.hpp"
#include "game/objects/Tutorial.hpp"
#include "game/objects/blocks/MineBlock.hpp"
#include "game/objects/blocks/ReplacingBlock.hpp"
#include "game/objects/blocks/TimeoutBlock.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"

namespace {

class Blocks : public objectstest::ObjectsTest {};

TEST_F(Blocks, ATimedBlockCrumblesOnTheTickItsSecondsGive) {
  struct Case {
    std::uint32_t subType;
    std::int32_t tick;
  };
  // The ring has 12 frames: it crumbles at the (11 x tick + 1)-th update.
  for (const Case& c : {Case{2, 10}, Case{0, 5}, Case{5, 27}}) {
    openObjects("blocks.xml");
    auto* block = place<TimeoutBlock>(BlockType::TIMEOUT, 6, 12, c.subType);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->timerTick(), c.tick) << c.subType;
    frames(1);  // the frame that puts it on stage updates it not yet
    EXPECT_EQ(block->timeRing()->currentFrame(), 1u);
    const int updates = framesUntil([&] { return block->isDetonated; }, 400);
    EXPECT_EQ(updates, 11 * c.tick + 1) << c.subType;
    const std::uint32_t ringAt = block->timeRing()->currentFrame();
    EXPECT_EQ(ringAt, 12u);
    frames(2);
    ASSERT_NE(block->timeRing(), nullptr);
    EXPECT_EQ(block->timeRing()->currentFrame(), ringAt);  // a crumbling block's ring stops
  }
}

TEST_F(Blocks, ACrumblingBlockLosesPictureThenBodyThenEnds) {
  openObjects("blocks.xml");
  auto* block = place<Block>(BlockType::BASIC, 6, 12);
  block->disperse();
  EXPECT_TRUE(block->isDetonated);
  int frame = 0;
  while (block->picture() && frame < 10) {
    EXPECT_NE(block->body(), nullptr);
    frames(1);
    ++frame;
  }
  EXPECT_EQ(block->effect()->currentFrame(), 5u);  // frame 4 has just shown
  EXPECT_NE(block->body(), nullptr);               // it still carries what rests on it
  frames(1);
  EXPECT_EQ(block->body(), nullptr);
  EXPECT_TRUE(block->bodies().empty());
  framesUntil([&] { return !stands(block); }, 60);
  EXPECT_FALSE(stands(block));
}

TEST_F(Blocks, OnlyOneReplacingBlockStands) {
  openObjects("blocks.xml");
  auto* first = place<ReplacingBlock>(BlockType::REPLACING, 4, 12);
  EXPECT_EQ(ReplacingBlock::instance, first);
  auto* second = place<ReplacingBlock>(BlockType::REPLACING, 6, 12);
  EXPECT_EQ(ReplacingBlock::instance, second);
  EXPECT_TRUE(first->isDetonated);
  EXPECT_FALSE(second->isDetonated);
  auto* third = place<ReplacingBlock>(BlockType::REPLACING, 8, 12);
  EXPECT_TRUE(second->isDetonated);
  frames(40);
  EXPECT_FALSE(stands(first));
  EXPECT_FALSE(stands(second));
  EXPECT_EQ(ReplacingBlock::instance, third);  // an ended block does not clear the instance
  game->restartLevel();
  EXPECT_EQ(ReplacingBlock::instance, nullptr);
}

TEST_F(Blocks, AnArmedMineBlowsOnItsThirtiethUpdateAtItsCellsCorner) {
  openObjects("blocks.xml");
  auto* mine = place<MineBlock>(BlockType::MINE, 10, 10);
  std::vector<GameEventArgs> asked;
  auto listening =
      game->core()->getLayer(Layers::BLOCKS)->addEventListener(GameEvent::EXPLODE, [&](rt::Event& e) {
        asked.push_back(*static_cast<GameEvent&>(e).args);
      });
  // Idle, it blinks every 20 updates, from the frame after the one that puts it on stage.
  frames(21);
  EXPECT_EQ(mine->mine()->currentFrame(), 2u);
  frames(15);  // armed in the middle of a blink period: the blink must not reset its count
  mine->detonate();
  EXPECT_EQ(mine->mine()->currentFrame(), 3u);
  frames(10);
  mine->detonate();  // touched again: the first countdown holds
  frames(19);
  EXPECT_TRUE(stands(mine));
  EXPECT_TRUE(asked.empty());
  frames(1);
  EXPECT_FALSE(stands(mine));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].pos.x, worldX(10));
  EXPECT_EQ(asked[0].pos.y, worldY(10));
  EXPECT_FALSE(asked[0].fromBomb);
  std::vector<Explode*> blasts = objects<Explode>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->x(), worldX(10) + 26);
  EXPECT_FALSE(blasts[0]->fromBomb);
  listening.remove();
}

TEST_F(Blocks, TheHeroWalkingIntoAMineArmsItAndDiesInItsBlast) {
  openObjects("blocks.xml");
  auto* mine = place<MineBlock>(BlockType::MINE, 4, 12);
  game->rightKey = true;
  ASSERT_LT(framesUntil([&] { return mine->isDetonated; }, 100), 100);
  game->rightKey = false;
  framesUntil([&] { return !stands(mine); }, 40);
  frames(3);
  EXPECT_FALSE(Hero::isAlive);
  EXPECT_EQ(count(GameEvent::GAME_OVER), 1);
}

TEST_F(Blocks, SuppliesOfTheLevelAreTakenInIndexOrderAndCountedDownByPresses) {
  openObjects("blocks.xml");
  ASSERT_EQ(game->powerups.size(), 5u);
  EXPECT_EQ(game->powerups[0]->blockType(), BlockType::TIMEOUT);
  EXPECT_EQ(game->powerups[0]->subType(), 2u);
  EXPECT_EQ(game->powerups[2]->blockType(), BlockType::REPLACING);
  frames(2);
  pressAt(8, 12);
  EXPECT_EQ(objects<TimeoutBlock>().size(), 1u);
  // The spent supply gave its place to the next, the timed one of 0 seconds.
  ASSERT_EQ(game->powerups.size(), 4u);
  EXPECT_EQ(game->powerups[0]->subType(), 0u);
  frames(2);
  pressAt(8, 12);  // the cell is taken now
  EXPECT_EQ(objects<TimeoutBlock>().size(), 1u);
  EXPECT_EQ(game->powerups.size(), 4u);
}

TEST_F(Blocks, AHintsHandSwingsInsideItsSquare) {
  openObjects("blocks.xml");
  auto* hint = named<Tutorial>("hint");
  ASSERT_NE(hint, nullptr);
  frames(1);
  EXPECT_EQ(hint->hand()->x(), 59.75);  // it starts at (60, 60) and turns back at once
  double low = 60, high = 0;
  for (int i = 0; i < 200; ++i) {
    frames(1);
    low = std::min(low, hint->hand()->x());
    high = std::max(high, hint->hand()->x());
    EXPECT_EQ(hint->hand()->x(), hint->hand()->y());
  }
  EXPECT_GE(low, 49.75);
  EXPECT_LE(high, 60);
}

}  // namespace
