/*
 * Checks how the tiles of a room merge into outlines and static or kinematic bodies. Each test
 * places tiles, composes the room, and compares the outlines in cell units or follows the body
 * pointers the tiles received. Outlines and bodies correspond by index, and outlines are compared
 * point by point, so their starting point and direction count as well. Tests that compose a room
 * repeatedly clear its physics in between, except in debug mode, which makes no bodies.
 */
#include <gtest/gtest.h>

#include "ComposerFixture.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/composer/KP_Cell.hpp"
#include "kovra/platform/map/composer/KP_Point.hpp"
#include "kovra/platform/map/composer/KP_Side.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/ConvexDecomposition.hpp"
#include "runtime/physics/Shape.hpp"

namespace {

using map_test::CellOutline;
using map_test::Placed;
using map_test::RecordingMaterial;
using S = KP_TileShapeType;

class ShapeComposer : public map_test::ComposerTest {};

// One worked case: the ground tiles to place, in this order, and the exact outlines expected from
// them.
struct Example {
  const char* name;
  std::vector<Placed> tiles;
  std::vector<CellOutline> outlines;
};

TEST_F(ShapeComposer, MergesTilesAcrossFacingSidesAsWorkedOut) {
  // An outline is a single ring even where it encloses something. For the eight squares it runs
  // from (2, 0) down to (2, 1), round the hole and back up to (2, 0), so the seam is walked twice.
  // The two halves that touch in a point also give one ring, which passes (0.5, 1) twice. The top
  // half above a square ends at y 0.5 and never meets row 1, so that pair stays two outlines.
  const Example examples[] = {
      {"L of three squares",
       {{0, 0, S::RC1}, {0, 1, S::RC1}, {1, 1, S::RC1}},
       {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {0, 2}}}},
      {"square and the slope that continues it",
       {{0, 0, S::RC1}, {1, 0, S::TR2}},
       {{{0, 0}, {1, 0}, {2, 1}, {0, 1}}}},
      {"square and a slope without a facing side",
       {{0, 0, S::RC1}, {1, 0, S::TR1}},
       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 1}, {2, 0}, {2, 1}}}},
      {"2 by 2 block",
       {{0, 0, S::RC1}, {1, 0, S::RC1}, {0, 1, S::RC1}, {1, 1, S::RC1}},
       {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}},
      {"eight squares around a hole keep a seam",
       {{0, 0, S::RC1},
        {1, 0, S::RC1},
        {2, 0, S::RC1},
        {0, 1, S::RC1},
        {2, 1, S::RC1},
        {0, 2, S::RC1},
        {1, 2, S::RC1},
        {2, 2, S::RC1}},
       {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 0}, {3, 0}, {3, 3}, {0, 3}}}},
      {"top half above a square",
       {{0, 0, S::RH1}, {0, 1, S::RC1}},
       {{{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}}, {{0, 1}, {1, 1}, {1, 2}, {0, 2}}}},
      {"right half above left half touch in a point",
       {{0, 0, S::RV2}, {0, 1, S::RV1}},
       {{{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0.5, 2}, {0, 2}, {0, 1}, {0.5, 1}}}},
      {"left half above a square",
       {{0, 0, S::RV1}, {0, 1, S::RC1}},
       {{{0, 0}, {0.5, 0}, {0.5, 1}, {1, 1}, {1, 2}, {0, 2}}}},
      {"a splice that drops exactly four points stays",
       {{0, 0, S::RC1}, {1, 1, S::RC1}, {2, 1, S::RC1}, {0, 1, S::RH1}, {1, 0, S::RH1}, {2, 0, S::RH2}},
       {{{0, 0}, {2, 0}, {2, 0.5}, {3, 0.5}, {3, 2}, {1, 2}, {1, 1.5}, {0, 1.5}}}},
      {"the first point moves to its twin",
       {{0, 1, S::TV1},
        {1, 0, S::RC1},
        {2, 0, S::RC1},
        {1, 1, S::RC1},
        {2, 1, S::RC1},
        {0, 2, S::RC1},
        {1, 2, S::RC1},
        {2, 2, S::RC1}},
       {{{1, 1}, {1, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 2}, {0.5, 2}}}},
      {"a row of three squares",
       {{0, 0, S::RC1}, {1, 0, S::RC1}, {2, 0, S::RC1}},
       {{{0, 0}, {3, 0}, {3, 1}, {0, 1}}}},
      {"a single slope", {{4, 7, S::TP5}}, {{{4.5, 7}, {5, 7}, {5, 8}, {4, 8}}}},
  };
  for (const Example& example : examples) {
    SCOPED_TRACE(example.name);
    // Each example needs an empty room, or the tiles of the one before would merge with its own.
    // SetUp overwrites the room pointer, so the old room is disposed first.
    room->dispose();
    SetUp();
    for (const Placed& p : example.tiles) ground.createTile(room, p.col, p.row, p.shape, 0);
    EXPECT_EQ(compose(), example.outlines);
    // Asserted and not just expected, because the loop below indexes the bodies by outline.
    ASSERT_EQ(room->bodyCount(), example.outlines.size());
    // Each body holds the bridge's own convex pieces of its outline, in their order.
    for (std::size_t k = 0; k < example.outlines.size(); ++k) {
      std::vector<rt::physics::Vec2> pixels;
      // Back from cells to the pixels the bodies are built in: a cell is 52 wide, so 0.5 becomes
      // 26.
      for (const auto& [x, y] : example.outlines[k]) pixels.push_back({x * 52, y * 52});
      const auto pieces = rt::physics::decomposeConvex(pixels);
      const auto& shapes = room->bodies()[k]->shapes();
      ASSERT_EQ(shapes.size(), pieces.size());
      for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(shapes[i]->points(), pieces[i]);
    }
  }
}

// Uses room (1, 1) because the position of a body in room (0, 0) would be zero and prove nothing.
// The room is 20 by 15 cells of 52 pixels, which puts its corner at (1040, 780).
TEST_F(ShapeComposer, TheBodyListsItsTilesInVisitOrderAndSitsAtTheRoom) {
  room->dispose();
  room = KP_Room::create(1, 1);
  room->initTiles(options.roomCols, options.roomRows);
  room->initPosition(options.roomWidth, options.roomHeight);
  rt::physics::CallbackType groundType;
  ground.physicCbType = groundType;
  ground.physicMaterial = rt::physics::Material::make();
  // The 2 by 2 block visits (0, 0), (0, 1), (1, 1), (1, 0).
  const auto tiles = place(ground, {{0, 0, S::RC1}, {1, 0, S::RC1}, {0, 1, S::RC1}, {1, 1, S::RC1}});
  compose();
  rt::physics::Body* body = tiles[0]->body;
  ASSERT_NE(body, nullptr);
  for (KP_Tile* tile : tiles) EXPECT_EQ(tile->body, body);
  ASSERT_TRUE(body->record().tiles.has_value());
  // The tiles were placed as (0, 0), (1, 0), (0, 1), (1, 1), so the visit order above reads as
  // indices 0, 2, 3, 1.
  EXPECT_EQ(*body->record().tiles, (std::vector<rt::Object*>{tiles[0], tiles[2], tiles[3], tiles[1]}));
  EXPECT_TRUE(body->record().isGround);
  EXPECT_EQ(body->type(), rt::physics::BodyType::staticBody);
  EXPECT_EQ(body->position(), (rt::physics::Vec2{1040, 780}));
  // Composing only builds the body; it is not in any space yet.
  EXPECT_EQ(body->space(), nullptr);
  EXPECT_TRUE(body->hasCallbackType(groundType));
  double area = 0;
  for (const auto& shape : body->shapes()) {
    EXPECT_EQ(shape->material(), ground.physicMaterial);
    area += shape->area();
  }
  // The block is two cells of 52 pixels each way. However many convex pieces it was cut into,
  // their areas must add up to the whole square.
  EXPECT_DOUBLE_EQ(area, 104.0 * 104.0);
}

TEST_F(ShapeComposer, MaterialFlagsReachEveryShape) {
  spikes.isFluid = true;
  spikes.isSensor = true;
  spikes.isKinematic = true;
  // Two lower halves side by side share a full facing side, so they end up in one body and the
  // flags are checked on a merged outline.
  const auto tiles = place(spikes, {{3, 3, S::RH2}, {4, 3, S::RH2}});
  compose();
  ASSERT_NE(tiles[0]->body, nullptr);
  EXPECT_EQ(tiles[0]->body, tiles[1]->body);
  EXPECT_EQ(tiles[0]->body->type(), rt::physics::BodyType::kinematicBody);
  for (const auto& shape : tiles[0]->body->shapes()) {
    EXPECT_TRUE(shape->fluid());
    EXPECT_TRUE(shape->sensor());
  }
}

// Cell (1, 0) holds a ground tile and a spike tile at once. Each material must merge with its own
// neighbour there and ignore the other, which leaves one outline of two cells for each.
TEST_F(ShapeComposer, MaterialsMergeSeparatelyAndOnlyWithPhysics) {
  RecordingMaterial decor{"Decor", "E", false, options};
  const auto floor = place(ground, {{0, 0, S::RC1}, {1, 0, S::RC1}});
  const auto spike = place(spikes, {{1, 0, S::RC1}, {2, 0, S::RC1}});
  const auto painted = place(decor, {{3, 0, S::RC1}});
  // Ground has physics, but a tile without a shape has no outline to add and gets no body.
  const auto empty = place(ground, {{5, 5, S::NUL}});
  EXPECT_EQ(compose().size(), 2u);
  EXPECT_NE(floor[0]->body, spike[0]->body);
  EXPECT_EQ(floor[1]->body, floor[0]->body);
  EXPECT_EQ(spike[1]->body, spike[0]->body);
  EXPECT_EQ(painted[0]->body, nullptr);
  EXPECT_EQ(empty[0]->body, nullptr);
}

TEST_F(ShapeComposer, NothingToMergeMakesNothing) {
  EXPECT_TRUE(compose().empty());
  // Tiles that exist but have no shape must count the same as an empty room.
  place(ground, {{0, 0, S::NUL}, {1, 0, S::NUL}});
  EXPECT_TRUE(compose().empty());
  EXPECT_EQ(room->bodyCount(), 0u);
}

// A cell takes one tile per material. The later tile stands first in the cell's list, yet the full
// square made earlier decides the outline, and the later one is left without a body.
TEST_F(ShapeComposer, TheOldestTileOfAMaterialInACellMakesTheCell) {
  const auto tiles = place(ground, {{0, 0, S::RC1}, {0, 0, S::RH1}});  // list: RH1, RC1
  EXPECT_EQ(compose(), (std::vector<CellOutline>{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  EXPECT_NE(tiles[0]->body, nullptr);
  EXPECT_EQ(tiles[1]->body, nullptr);
}

TEST_F(ShapeComposer, DebugModeOnlyReturnsOutlines) {
  const auto tiles = place(ground, {{0, 0, S::RC1}, {1, 0, S::RC1}});
  EXPECT_EQ(compose(true), (std::vector<CellOutline>{{{0, 0}, {2, 0}, {2, 1}, {0, 1}}}));
  EXPECT_EQ(tiles[0]->body, nullptr);
  EXPECT_EQ(room->bodyCount(), 0u);
}

TEST_F(ShapeComposer, ComposingAgainAfterClearingGivesTheSameOutlinesAndNewBodies) {
  place(ground, {{0, 0, S::RC1}, {0, 1, S::RC1}, {1, 1, S::TR2}, {5, 5, S::TH3}});
  const auto first = compose();
  // The bodies of the first pass go before the second; the count at the end then covers the new
  // bodies alone.
  room->clearPhysic();
  EXPECT_EQ(compose(), first);
  EXPECT_EQ(room->bodyCount(), first.size());
}

// The first compose may make new scratch objects, so the counts are taken after it. The same room
// needs the same number each time, and a single object not returned to its pool would raise a
// count within the five rounds.
TEST_F(ShapeComposer, ScratchObjectsGoBackToTheirPools) {
  place(ground, {{0, 0, S::RC1}, {1, 0, S::RC1}, {0, 1, S::RV1}, {2, 2, S::TR1}});
  compose();
  const std::size_t points = kovra::composer::KP_Point::pool().madeCount();
  const std::size_t cells = kovra::composer::KP_Cell::pool().madeCount();
  const std::size_t sides = kovra::composer::KP_Side::pool().madeCount();
  for (int i = 0; i < 5; ++i) {
    room->clearPhysic();
    compose();
  }
  EXPECT_EQ(kovra::composer::KP_Point::pool().madeCount(), points);
  EXPECT_EQ(kovra::composer::KP_Cell::pool().madeCount(), cells);
  EXPECT_EQ(kovra::composer::KP_Side::pool().madeCount(), sides);
}

// A room full of one material makes far more ring points than a few tiles: the whole room is one
// outline, and the next material's pass and the next compose start over with the same result.
TEST_F(ShapeComposer, AFullRoomIsOneOutlineAndTheNextPassesStartOver) {
  // Cells (0, 0) and (1, 0) hold both materials. The ground outline is expected first although the
  // spikes were placed first.
  place(spikes, {{0, 0, S::RC1}, {1, 0, S::RC1}});
  for (std::uint32_t col = 0; col < options.roomCols; ++col)
    for (std::uint32_t row = 0; row < options.roomRows; ++row) ground.createTile(room, col, row, S::RC1, 0);
  const std::vector<CellOutline> expected = {{{0, 0}, {20, 0}, {20, 15}, {0, 15}},
                                             {{0, 0}, {2, 0}, {2, 1}, {0, 1}}};
  // Debug mode leaves no bodies behind, so the second call needs no clearing.
  EXPECT_EQ(compose(true), expected);
  EXPECT_EQ(compose(true), expected);
}

TEST_F(ShapeComposer, ARoomOfAnotherSizeIsRefused) {
  // The options still say 20 columns while the room now has 10, and composing must throw instead
  // of reading past its columns.
  room->initTiles(10, 15);
  EXPECT_THROW(compose(), KP_Error);
}

}  // namespace
