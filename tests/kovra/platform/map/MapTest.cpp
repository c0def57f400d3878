/*
 * Drives KP_Map through adding rooms, clearing them and building the physics bodies of their
 * tiles. A test sizes the grid with init(), adds rooms, fills them through a material's
 * createTile() and builds bodies last, with createMapPhysic() for the whole map or
 * createRoomPhysic() for one room. The fixture turns GPU mode on first and clears the map after
 * each test, which returns rooms and tiles to their pools.
 */
#include <gtest/gtest.h>

#include "MapFixtures.hpp"
#include "kovra/platform/data/KP_CellPoint.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_Map.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Space.hpp"

namespace {

using map_test::RecordingMaterial;

// Turns a KP_Error into its message, so that a refusal can be compared as text. Other exception
// types pass through.
std::string failure(const std::function<void()>& call) {
  try {
    call();
  } catch (const KP_Error& e) {
    return e.what();
  }
  return "no error";
}

class Map : public ::testing::Test {
 protected:
  void SetUp() override { KP_View::gpuMode = true; }
  // Runs before the members are destroyed, so the tiles go back while spikes and ground still
  // exist.
  void TearDown() override { map.clear(); }

  // Declared before the map and the materials because they are built from it. The materials keep
  // its address.
  KP_MapOptions options = map_test::gameOptions();
  KP_Map map{options};
  RecordingMaterial spikes{"Spikes", "D", true, options};
  RecordingMaterial ground{"Ground_1", "A", true, options};
};

TEST_F(Map, AddsRoomsInFreeSlotsOnly) {
  int changes = 0;
  map.addEventListener("change", [&](rt::Event&) { ++changes; });
  EXPECT_EQ(failure([&] { map.addRoom(0, 0); }), "CORE_ERROR: blah");  // before any grid
  map.init(3, 3);
  EXPECT_EQ(changes, 1);
  KP_Room* room = map.addRoom(1, 1);
  // Slot (1, 1) begins one room along each axis: 20 * 52 = 1040 and 15 * 52 = 780.
  EXPECT_EQ(room->x, 1040);
  EXPECT_EQ(room->y, 780);
  EXPECT_EQ(room->tiles.size(), 20u);
  EXPECT_EQ(room->tiles[0].size(), 15u);
  // A taken slot and a column outside 0 to 2 are refused with the same error.
  EXPECT_EQ(failure([&] { map.addRoom(1, 1); }), "CORE_ERROR: blah");
  EXPECT_EQ(failure([&] { map.addRoom(3, 0); }), "CORE_ERROR: blah");
  EXPECT_EQ(map.getRoom(1, 1), room);
  EXPECT_EQ(map.getRoomByCell(KP_CellPoint(1, 1)), room);
  EXPECT_EQ(map.getRoom(0, 0), nullptr);
  // Lookups answer null for an empty slot and for one outside the grid, where addRoom() throws.
  EXPECT_EQ(map.getRoom(5, 5), nullptr);
  EXPECT_FALSE(map.existRoom(5, 5));
  EXPECT_TRUE(map.existRoom(1, 1));
}

TEST_F(Map, ClearReturnsEveryRoomAndKeepsTheSize) {
  map.init(3, 4);
  KP_Room* a = map.addRoom(1, 1);
  KP_Room* b = map.addRoom(1, 2);
  KP_Tile* tile = ground.createTile(b, 0, 0, 1, 0);
  map.clear();
  EXPECT_TRUE(a->inFreeList());
  EXPECT_TRUE(b->inFreeList());
  EXPECT_TRUE(tile->inFreeList());
  EXPECT_TRUE(map.rooms.empty());
  EXPECT_EQ(map.cols, 3u);
  EXPECT_EQ(map.rows, 4u);
  // The size still admits slot (1, 1) although rooms is empty, so the lookup cannot rely on cols
  // and rows alone.
  EXPECT_EQ(map.getRoom(1, 1), nullptr);
}

TEST_F(Map, OneBodyPerTileSitsAtTheCellWithTheShapesOutline) {
  map.init(3, 3);
  KP_Room* room = map.addRoom(1, 1);
  spikes.isFluid = true;
  KP_Tile* a = spikes.createTile(room, 2, 3, 4, 0);
  KP_Tile* b = spikes.createTile(room, 3, 3, 4, 0);
  map.createMapPhysic();
  ASSERT_NE(a->body, nullptr);
  EXPECT_EQ(a->body->type(), rt::physics::BodyType::staticBody);
  // The room's corner plus the cell's offset: 1040 + 2 * 52 = 1144 and 780 + 3 * 52 = 936. The
  // outline below is relative to this point.
  EXPECT_EQ(a->body->position(), (rt::physics::Vec2{1144, 936}));
  ASSERT_EQ(a->body->shapes().size(), 1u);
  const rt::physics::Shape& shape = *a->body->shapes()[0];
  EXPECT_EQ(shape.points(), (std::vector<rt::physics::Vec2>{{0, 0}, {52, 0}, {52, 26}, {0, 26}}));
  EXPECT_TRUE(shape.fluid());
  EXPECT_TRUE(a->body->record().isGround);
  EXPECT_EQ(b->body->shapes()[0]->points(), shape.points());
  // With the shape composer off, even equal neighbours get a body each.
  EXPECT_NE(a->body, b->body);
  EXPECT_EQ(a->body->space(), nullptr);  // bodies reach the space through the tiles camera only
  EXPECT_TRUE(room->created);
}

TEST_F(Map, EveryPhysicsMaterialOfACellGetsItsBodyAndOthersNone) {
  map.init(1, 1);
  KP_Room* room = map.addRoom(0, 0);
  RecordingMaterial decor{"Decor", "E", false, options};
  rt::physics::CallbackType groundType;
  ground.physicCbType = groundType;
  ground.physicMaterial = rt::physics::Material::make();
  ground.isKinematic = true;
  KP_Tile* floor = ground.createTile(room, 0, 0, 1, 0);
  // Shares cell (0, 0) with floor. Both materials have physics, so neither body may stand in the
  // way of the other.
  KP_Tile* spike = spikes.createTile(room, 0, 0, 5, 0);
  KP_Tile* painted = decor.createTile(room, 1, 0, 1, 0);
  // Shape index 0 gets no body, although its material has physics.
  KP_Tile* empty = ground.createTile(room, 2, 0, 0, 0);
  map.createMapPhysic();
  ASSERT_NE(floor->body, nullptr);
  ASSERT_NE(spike->body, nullptr);
  EXPECT_NE(floor->body, spike->body);
  EXPECT_EQ(floor->body->type(), rt::physics::BodyType::kinematicBody);
  EXPECT_TRUE(floor->body->hasCallbackType(groundType));
  EXPECT_EQ(floor->body->shapes()[0]->material(), ground.physicMaterial);
  EXPECT_EQ(painted->body, nullptr);  // a material without physics gets no body
  EXPECT_EQ(empty->body, nullptr);
}

TEST_F(Map, RebuildingTakesTheFirstBodiesOutOfTheSpace) {
  for (bool composed : {false, true}) {
    options.useShapeComposer = composed;
    map.init(1, 1);
    KP_Room* room = map.addRoom(0, 0);
    ground.createTile(room, 0, 14, 1, 0);
    KP_Tile* tile = ground.createTile(room, 1, 14, 1, 0);
    map.createRoomPhysic(*room);
    rt::physics::Space space;
    rt::physics::Body* first = tile->body;
    space.addBody(*first);
    // The old body may be destroyed by this call, so the pointer first is not used again. The
    // empty space shows that the body was taken out.
    map.createRoomPhysic(*room);
    EXPECT_TRUE(space.bodies().empty()) << composed;
    EXPECT_NE(tile->body, nullptr);
    EXPECT_EQ(tile->body->space(), nullptr);
    map.clear();
  }
}

TEST_F(Map, ARoomWhoseBuildFailsKeepsNoBody) {
  options.useShapeComposer = true;
  map.init(1, 1);
  KP_Room* room = map.addRoom(0, 0);
  KP_Tile* floor = ground.createTile(room, 0, 0, 1, 0);
  ground.createTile(room, 1, 0, 1, 0);
  KP_Tile* stray = spikes.createTile(room, 2, 0, 1, 0);
  stray->col = 25;  // linked in its cell, but claims a column past the room
  EXPECT_THROW(map.createRoomPhysic(*room), KP_Error);
  // The floor tile is sound, yet the failure must undo its body as well: nothing half built stays
  // behind.
  EXPECT_EQ(room->bodyCount(), 0u);
  EXPECT_EQ(floor->body, nullptr);
  EXPECT_FALSE(room->created);
  // Puts the true column back before TearDown() releases the tile from its cell.
  stray->col = 2;
}

}  // namespace
