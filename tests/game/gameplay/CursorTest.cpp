/*
 * Checks how a pointer position becomes a grid cell and when a press there turns into a block.
 * Parameterised cases drive the cursor directly, while the fixture sends touches and clicks
 * through the controller and then looks for blocks in the level. The supply at the front of
 * game->powerups pays for blocks, so the tests compare its amount with the blocks found.
 */
#include <memory>

#include "game/GameTestSupport.hpp"
#include "game/gameplay/Cursor.hpp"
#include "game/objects/Powerup.hpp"
#include "game/objects/blocks/Block.hpp"
#include "runtime/gpu/Container.hpp"
#include "runtime/gpu/TouchEvent.hpp"
#include "runtime/physics/Body.hpp"

namespace {

using gametest::GameTest;
using rt::gpu::TouchPhase;

// A point in view pixels and the cell it must land in.
struct Snap {
  double x, y;
  std::int32_t col, row;
};

class CursorSnap : public GameTest, public testing::WithParamInterface<Snap> {};

TEST_P(CursorSnap, APointSnapsToItsCellInsideTheRoom) {
  const Snap s = GetParam();
  game->cursor->setPosition(s.x, s.y);
  EXPECT_EQ(game->cursor->col, s.col);
  EXPECT_EQ(game->cursor->row, s.row);
  EXPECT_EQ(game->cursor->x(), s.col * 52);
  EXPECT_EQ(game->cursor->y(), s.row * 52);
  // The sensor lives in world coordinates, one room (1040 by 780) right and down of the view: cell
  // (1, 2) puts it at (1092, 884).
  EXPECT_EQ(game->cursor->sensor->position(), (rt::physics::Vec2{s.col * 52 + 1040.0, s.row * 52 + 780.0}));
}

// A cell's left edge belongs to it: 52 gives column 1, 51.9 still column 0. Points outside are
// clamped, so -10 gives 0 and 5000 gives the last cell, (19, 14).
INSTANTIATE_TEST_SUITE_P(Points, CursorSnap,
                         testing::Values(Snap{52, 0, 1, 0}, Snap{51.9, 0, 0, 0}, Snap{-10, -10, 0, 0},
                                         Snap{60, 120, 1, 2}, Snap{5000, 5000, 19, 14}));

class CursorTest : public GameTest {
 protected:
  // A finger on the play field, in stage coordinates (the game view stands at the stage's origin).
  void touch(TouchPhase phase, double x, double y, rt::gpu::Node* target = nullptr) {
    rt::gpu::TouchEvent event({rt::gpu::Touch(1, phase, {x, y}, std::make_shared<rt::gpu::Node*>(target))});
    controller->touch(event);
  }
  // Began on a cell, a frame for the sensor to see the cell, then lifted.
  void tap(std::int32_t col, std::int32_t row, rt::gpu::Node* target = nullptr) {
    // The offset of 20 keeps the point inside the 52-pixel cell: column 5 gives 280, which snaps
    // back to 5.
    touch(TouchPhase::Began, col * 52 + 20, row * 52 + 20, target);
    frames(1);
    touch(TouchPhase::Ended, col * 52 + 20, row * 52 + 20, target);
  }
  // Compares positions exactly, so it finds only a block standing precisely on its cell's corner,
  // and gives nullptr for an empty cell.
  Block* blockAt(std::int32_t col, std::int32_t row) const {
    for (Block* b : objects<Block>())
      if (b->x() == Game::cellWorldX(col) && b->y() == Game::cellWorldY(row)) return b;
    return nullptr;
  }
};

TEST_F(CursorTest, EnablingShowsTheAimAndDisablingTheCross) {
  Cursor& cursor = *game->cursor;
  cursor.setEnabled(true);
  // The repeated call must not add a second view, hence the single child below.
  cursor.setEnabled(true);
  EXPECT_TRUE(cursor.showsAim());
  EXPECT_FALSE(cursor.showsCross());
  EXPECT_EQ(cursor.numChildren(), 1u);
  cursor.setEnabled(false);
  EXPECT_TRUE(cursor.showsCross());
  EXPECT_FALSE(cursor.showsAim());
}

TEST_F(CursorTest, APressOnAFreeCellPlacesABlockThereAndSpendsOneFromTheSupply) {
  open("cursor.xml");
  ASSERT_EQ(game->powerups.size(), 1u);
  Powerup& supply = *game->powerups.front();
  EXPECT_EQ(supply.amount(), 2);
  frames(1);
  tap(5, 8);
  Block* block = blockAt(5, 8);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(supply.amount(), 1);
  frames(2);
  EXPECT_EQ(block->body()->position(), (rt::physics::Vec2{1040 + 5 * 52, 780 + 8 * 52}));
  EXPECT_NE(block->body()->space(), nullptr);  // the block is ground now
  EXPECT_TRUE(block->body()->record().isGround);

  // The same cell again, and a cell of the floor: occupied, nothing placed or spent.
  tap(5, 8);
  tap(9, 13);
  EXPECT_EQ(objects<Block>().size(), 1u);
  EXPECT_EQ(supply.amount(), 1);
  EXPECT_TRUE(game->cursor->showsCross());

  // The last block: the spent supply leaves the list.
  events.clear();
  // With the events cleared just before, the count below covers this last block alone.
  tap(6, 8);
  EXPECT_NE(blockAt(6, 8), nullptr);
  EXPECT_TRUE(game->powerups.empty());
  EXPECT_EQ(count(GameEvent::UPDATE_POWERUPS), 1);
  // With no supply left, a free cell stays empty and the count stays at two.
  tap(7, 8);
  EXPECT_EQ(objects<Block>().size(), 2u);
}

TEST_F(CursorTest, AClickJudgesTheCellWhereTheCursorStandsNowNotWhereItStoodAtTheLastStep) {
  open("cursor.xml");
  frames(1);
  // No frames run between these three clicks, so a result kept from the last physics step would
  // misjudge each new cell.
  controller->mouseDown(9 * 52 + 5, 13 * 52 + 5);  // the floor
  EXPECT_TRUE(objects<Block>().empty());
  controller->mouseDown(9 * 52 + 5, 11 * 52 + 5);  // air, right after
  EXPECT_NE(blockAt(9, 11), nullptr);
  controller->mouseDown(9 * 52 + 5, 11 * 52 + 5);  // the block just placed, before any step
  EXPECT_EQ(objects<Block>().size(), 1u);
  EXPECT_EQ(game->powerups.front()->amount(), 1);
}

TEST_F(CursorTest, ADragMovesTheCursorAndPlacesWhereTheFingerIsLifted) {
  open("cursor.xml");
  touch(TouchPhase::Began, 20, 20);
  EXPECT_TRUE(game->cursor->visible());
  // The point (161, 369) lies in cell (3, 7), while the press began in cell (0, 0).
  touch(TouchPhase::Moved, 3 * 52 + 5, 7 * 52 + 5);
  frames(1);
  touch(TouchPhase::Ended, 3 * 52 + 5, 7 * 52 + 5);
  EXPECT_EQ(blockAt(0, 0), nullptr);
  EXPECT_NE(blockAt(3, 7), nullptr);
}

TEST_F(CursorTest, PressesOnAButtonOrWhileThePlayIsPausedPlaceNothing) {
  open("cursor.xml");
  rt::gpu::Container button;
  button.setName(GameController::BUTTON_NAME);
  tap(5, 8, &button);
  EXPECT_TRUE(objects<Block>().empty());
  EXPECT_FALSE(game->cursor->visible());  // a touch on a button never shows the cursor

  game->pauseGame();
  tap(5, 8);
  EXPECT_TRUE(objects<Block>().empty());
  // Read before clear(), while the level and its supply still exist.
  EXPECT_EQ(game->powerups.front()->amount(), 2);
  game->clear();
  tap(5, 8);  // no level: nothing
  EXPECT_TRUE(objects<Block>().empty());
}

}  // namespace
