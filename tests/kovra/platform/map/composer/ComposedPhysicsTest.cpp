#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ComposerFixture.hpp"
#include "kovra/platform/map/KP_Map.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Space.hpp"

namespace {

using map_test::Placed;
using map_test::RecordingMaterial;
using S = KP_TileShapeType;
using Vec2 = rt::physics::Vec2;

struct Landing {
  Vec2 position;
  Vec2 velocity;
  std::size_t bodies;
};

// Drops a ball on the room's tiles, built as merged outlines or one body per tile, and lets
// it settle for `steps` game steps.
Landing dropBall(const std::vector<Placed>& tiles, Vec2 from, int steps, bool composed) {
  KP_View::gpuMode = true;
  KP_MapOptions options = map_test::gameOptions(composed);
  RecordingMaterial ground{"Ground_1", "A", true, options};
  ground.physicMaterial = rt::physics::Material::make();
  ground.physicMaterial->setDynamicFriction(0.8);
  ground.physicMaterial->setStaticFriction(0.8);
  KP_Map map(options);
  map.init(1, 1);
  KP_Room* room = map.addRoom(0, 0);
  for (const Placed& p : tiles) ground.createTile(room, p.col, p.row, p.shape, 0);
  map.createMapPhysic();

  rt::physics::Space space({{0, 980}, 10, 1.0 / 50});
  for (const auto& body : room->bodies()) space.addBody(*body);
  auto ball = std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody, from);
  rt::physics::Shape& shape = ball->addShape(rt::physics::Shape::circle(20));
  shape.setMaterial(ground.physicMaterial);
  space.addBody(*ball);
  for (int i = 0; i < steps; ++i) space.step();
  const Landing run{ball->position(), ball->velocity(), room->bodyCount()};
  space.removeBody(*ball);
  map.clear();
  return run;
}

std::vector<Placed> floorRow() {
  std::vector<Placed> tiles;
  for (std::uint32_t c = 0; c < 20; ++c) tiles.push_back({c, 14, S::RC1});
  return tiles;
}

TEST(ComposedPhysics, ABallRestsOnAComposedFloorAsOnItsTiles) {
  // Dropped over the middle of a cell, clear of the tiles' seams.
  const Landing composed = dropBall(floorRow(), {338, 500}, 150, true);
  const Landing perTile = dropBall(floorRow(), {338, 500}, 150, false);
  EXPECT_EQ(composed.bodies, 1u);
  EXPECT_EQ(perTile.bodies, 20u);
  EXPECT_NEAR(composed.position.y, 14 * 52 - 20, 0.5);
  EXPECT_NEAR(composed.position.y, perTile.position.y, 0.1);
  EXPECT_NEAR(composed.position.x, perTile.position.x, 0.1);
  EXPECT_NEAR(composed.velocity.length(), 0, 1);
  // Over a seam the merged floor has no corner to push the ball aside.
  const Landing overSeam = dropBall(floorRow(), {310, 500}, 150, true);
  EXPECT_NEAR(overSeam.position.x, 310, 0.01);
  EXPECT_NEAR(overSeam.position.y, 14 * 52 - 20, 0.5);
}

TEST(ComposedPhysics, ABallRollsDownAComposedSlopeAsDownItsTiles) {
  // A ramp rising to the right from (4, 14) to (8, 10), filled below, on a floor.
  std::vector<Placed> tiles = floorRow();
  for (std::uint32_t k = 0; k < 4; ++k) {
    tiles.push_back({4 + k, 13 - k, S::TR1});
    for (std::uint32_t r = 14 - k; r < 14; ++r) tiles.push_back({4 + k, r, S::RC1});
  }
  for (std::uint32_t r = 10; r < 14; ++r) tiles.push_back({8, r, S::RC1});
  const Vec2 from{7.5 * 52, 380};
  // Up to the first touch the two falls are the same.
  const Landing touchComposed = dropBall(tiles, from, 30, true);
  const Landing touchTiles = dropBall(tiles, from, 30, false);
  EXPECT_LT(touchComposed.bodies, touchTiles.bodies);
  EXPECT_NEAR(touchComposed.position.x, touchTiles.position.x, 0.01);
  EXPECT_NEAR(touchComposed.position.y, touchTiles.position.y, 0.01);
  // On the ramp the ball rolls along the slope line y = 936 - x (pixels), one radius above it,
  // down and to the left.
  for (int steps : {45, 50, 55}) {
    const Landing rolling = dropBall(tiles, from, steps, true);
    EXPECT_NEAR((rolling.position.x + rolling.position.y - 936) / std::sqrt(2.0), -20, 1) << steps;
    EXPECT_LT(rolling.velocity.x, 0) << steps;
  }
  // Then it runs on along the floor like the ball on the tiles, and no slower: nothing catches it.
  const Landing composed = dropBall(tiles, from, 75, true);
  const Landing perTile = dropBall(tiles, from, 75, false);
  EXPECT_NEAR(composed.position.y, 14 * 52 - 20, 1);
  EXPECT_NEAR(perTile.position.y, 14 * 52 - 20, 1);
  EXPECT_LT(composed.velocity.x, 0);
  EXPECT_LE(composed.velocity.x, perTile.velocity.x);
  EXPECT_NEAR(composed.velocity.x, perTile.velocity.x, 0.15 * std::abs(perTile.velocity.x));
}

}  // namespace
