/*
 * Checks the physics bodies that a map builds from ground and spike tiles, and the codes that the
 * spike material turns down. The body tests first lay tiles in the fixture's room through the two
 * materials, then have createMapPhysic turn them into bodies, and only then look at shapes and
 * bounds. One of them also drops a circle onto those bodies in a simulated space. Expected
 * positions are world coordinates: the room starts at (1040, 780), a cell is 52 on each side, and
 * y grows downward.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/constants/CallbackTypes.hpp"
#include "game/materials/GroundFront_1.hpp"
#include "game/materials/SpikesMaterial.hpp"
#include "game/support/FixtureArt.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_Map.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "runtime/physics/Arbiter.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Contact.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Space.hpp"

namespace {

using rt::physics::Body;
using rt::physics::Vec2;

struct Box {
  // Starts inside out, so the first point replaces all four sides and a body without shapes gives
  // reversed, infinite bounds. The other sides are computed from left, which therefore has to stay
  // the first member.
  double left = std::numeric_limits<double>::infinity(), top = left, right = -left, bottom = -left;
};

// The world box of every shape of a body.
Box extentOf(const Body& body) {
  Box box;
  for (const auto& shape : body.shapes())
    for (const Vec2& p : shape->points()) {
      const Vec2 w = body.localToWorld(p);
      box.left = std::min(box.left, w.x), box.right = std::max(box.right, w.x);
      box.top = std::min(box.top, w.y), box.bottom = std::max(box.bottom, w.y);
    }
  return box;
}

// Room (1, 1) of a map, with the game's options, its tiles made from level codes.
class TileBodies : public testing::Test {
 protected:
  void SetUp() override {
    ground.mapOptions = spikes.mapOptions = &options;
    map.init(2, 2);
    room = map.addRoom(1, 1);
  }
  void TearDown() override { map.clear(); }

  void lay(KP_SimpleTileMaterial& material, const std::string& code, std::uint32_t col0, std::uint32_t col1,
           std::uint32_t row) {
    for (std::uint32_t col = col0; col <= col1; ++col) material.createTileByCode(code, room, col, row);
  }
  // The pointers are borrowed from the room, so they serve only while the room keeps those bodies.
  std::vector<Body*> bodiesWith(const rt::physics::CallbackType& type) const {
    std::vector<Body*> found;
    for (const auto& body : room->bodies())
      if (body->hasCallbackType(type)) found.push_back(body.get());
    return found;
  }

  gametest::BackEnd backEnd{true};
  KP_MapOptions options = gametest::gameOptions();
  GroundFront_1 ground;
  SpikesMaterial spikes;
  KP_Map map{options};
  KP_Room* room = nullptr;
};

TEST_F(TileBodies, ARowOfFloorSpikesIsOneFluidBodyOverTheLowerHalvesOfItsCells) {
  lay(spikes, "Dfa", 4, 9, 13);
  lay(ground, "Aba", 0, 19, 14);
  map.createMapPhysic();

  const std::vector<Body*> spikeBodies = bodiesWith(CallbackTypes::SPIKES());
  ASSERT_EQ(spikeBodies.size(), 1u);
  const Body& body = *spikeBodies.front();
  EXPECT_EQ(body.type(), rt::physics::BodyType::staticBody);
  EXPECT_FALSE(body.hasCallbackType(CallbackTypes::GROUND()));
  for (const auto& shape : body.shapes()) {
    EXPECT_TRUE(shape->fluid());
    EXPECT_FALSE(shape->sensor());
    EXPECT_EQ(shape->material(), nullptr);
  }
  const Box box = extentOf(body);
  EXPECT_DOUBLE_EQ(box.left, 1040 + 4 * 52);
  EXPECT_DOUBLE_EQ(box.right, 1040 + 10 * 52);
  // Row 13 starts at 780 + 676 = 1456 and the spikes fill its lower 26, so they span 1482 to 1508,
  // where the ground row begins.
  EXPECT_DOUBLE_EQ(box.top, 780 + 13 * 52 + 26);
  EXPECT_DOUBLE_EQ(box.bottom, 780 + 14 * 52);
  for (std::uint32_t col = 4; col <= 9; ++col) EXPECT_EQ(room->headAt(col, 13)->body, &body) << col;

  const std::vector<Body*> groundBodies = bodiesWith(CallbackTypes::GROUND());
  ASSERT_EQ(groundBodies.size(), 1u);
  EXPECT_TRUE(groundBodies.front()->record().isGround);
  for (const auto& shape : groundBodies.front()->shapes()) {
    EXPECT_FALSE(shape->fluid() || shape->sensor());
    EXPECT_EQ(shape->material(), ground.physicMaterial);
  }
}

TEST_F(TileBodies, SquareAndStonesGroundJoinIntoOneFloor) {
  // Every third column from 0 gets "AIa" and the rest "Aba": seven tiles mixed with thirteen,
  // which must still make one body.
  for (std::uint32_t col = 0; col < 20; ++col)
    ground.createTileByCode(col % 3 ? "Aba" : "AIa", room, col, 14);
  map.createMapPhysic();
  ASSERT_EQ(room->bodyCount(), 1u);
  const Box box = extentOf(*room->bodies().front());
  EXPECT_DOUBLE_EQ(box.left, 1040);
  EXPECT_DOUBLE_EQ(box.right, 1040 + 20 * 52);
  EXPECT_DOUBLE_EQ(box.top, 780 + 14 * 52);
  EXPECT_EQ(room->bodies().front()->record().tiles->size(), 20u);
}

// What the spike rule listens for: a character body meeting a spike body as a fluid. The
// character sinks into the spikes and comes to rest on the ground under them.
TEST_F(TileBodies, ACharacterSinksIntoSpikesAsAFluidAndStandsOnTheGroundBelow) {
  lay(spikes, "Dfa", 4, 9, 13);
  lay(ground, "Aba", 0, 19, 14);
  map.createMapPhysic();
  rt::physics::Space space({{0, 980}, 10, 1.0 / 50});
  for (const auto& body : room->bodies()) space.addBody(*body);
  // The centre of column 6, x = 1378, and the top of row 10, y = 1300: that is 182 above the top
  // of the spikes, so the circle falls into them.
  Body character(rt::physics::BodyType::dynamicBody, {1040 + 6 * 52 + 26, 780 + 10 * 52});
  character.addShape(rt::physics::Shape::circle(12));
  character.addCallbackType(CallbackTypes::CHARACTER());
  space.addBody(character);

  int fluidContacts = 0, solidSpikeContacts = 0;
  double deepest = 0;
  auto onFluid =
      space.listen(rt::physics::ContactEvent::ongoing, rt::physics::ContactKind::fluid, CallbackTypes::SPIKES(),
                   CallbackTypes::CHARACTER(), [&](const rt::physics::Contact& c) {
                     ++fluidContacts;
                     // The greatest overlap of a single arbiter is kept, not a sum. The circle
                     // covers about 452 square units (pi times 12 squared), so passing 250 needs
                     // more than half of it inside.
                     for (const rt::physics::Arbiter* a : c.arbiters)
                       deepest = std::max(deepest, a->overlap());
                   });
  auto onSolid =
      space.listen(rt::physics::ContactEvent::begin, rt::physics::ContactKind::solid, CallbackTypes::SPIKES(),
                   CallbackTypes::CHARACTER(), [&](const rt::physics::Contact&) { ++solidSpikeContacts; });
  for (int i = 0; i < 150; ++i) space.step();

  EXPECT_GT(fluidContacts, 0);
  EXPECT_EQ(solidSpikeContacts, 0);
  EXPECT_GT(deepest, 250) << "the spike rule kills at 250 square pixels of overlap";
  EXPECT_NEAR(character.position().y, 780 + 14 * 52 - 12, 1) << "resting on the ground, inside the spikes";
  // The character is declared after the space and so destroyed before it, which is why it is taken
  // out by hand. The room's bodies belong to the room and outlive the space, so they are detached
  // too.
  space.removeBody(character);
  for (const auto& body : room->bodies()) space.removeBody(*body);
}

// The last letter of a code gives the art index and the one before it the shape, both counted from
// a: "Dfb" is shape 5, art 1. "Da" has no shape letter and reads as shape 0.
TEST_F(TileBodies, SpikeCodesOutsideTheFourHalvesAreRefusedNamingTheCell) {
  KP_Tile* kept = spikes.createTileByCode("Dfa", room, 3, 3);
  struct Case {
    const char* code;
    const char* message;
  } const cases[] = {
      {"Dba",
       "Tile material \"Spikes\": room_1_1, cell (5, 6) asks for spikes of shape 1 (RC1) with art "
       "index 0; spikes come only as RV1, RV2, RH1 and RH2 with art index 0."},
      {"Dfb",
       "Tile material \"Spikes\": room_1_1, cell (5, 6) asks for spikes of shape 5 (RH2) with art "
       "index 1; spikes come only as RV1, RV2, RH1 and RH2 with art index 0."},
      {"Da",
       "Tile material \"Spikes\": room_1_1, cell (5, 6) asks for spikes of shape 0 (NUL) with art "
       "index 0; spikes come only as RV1, RV2, RH1 and RH2 with art index 0."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gametest::errorOf([&] { spikes.createTileByCode(c.code, room, 5, 6); }), c.message);
    EXPECT_EQ(room->headAt(5, 6), nullptr) << c.code;
  }
  // An update keeps the same rule as creation: a refused shape throws and the tile stays as it
  // was. An accepted one shows in the code read back, where c replaces f.
  EXPECT_THROW(spikes.updateTile(kept, KP_TileShapeType::RC1, 0), KP_Error);
  EXPECT_EQ(kept->shapeIndex, std::uint32_t(KP_TileShapeType::RH2));
  EXPECT_EQ(spikes.getTileCode(spikes.updateTile(kept, KP_TileShapeType::RV1, 0)), "Dca");
}

}  // namespace
