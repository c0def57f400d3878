/*
 * Tests a grid that files game objects by the cells their bounds touch, with one pointer node per
 * cell, and finds or destroys them by room or area. The fixture sizes a map of 3 by 3 rooms and
 * then the grid from that map, so one cell covers one room. Crates are created on a layer and
 * reach the grid through setObject. The grid must be sized by init before it can take objects, and
 * again after clear.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kovra/platform/data/KP_ObjectsGrid.hpp"
#include "kovra/platform/map/KP_Map.hpp"
#include "kovra/platform/objects/ObjectTestSupport.hpp"

namespace {

using worldtest::Crate;
using worldtest::crate;
using worldtest::errorOf;

// The game's map options: rooms of 20 by 15 cells of 52 pixels, one grid cell per room.
KP_MapOptions gameOptions() {
  KP_MapOptions options;
  options.roomCols = 20;
  options.roomRows = 15;
  options.cellSize = 52;
  options.objectsCellSize = KP_Size(1040, 780);
  // Must follow the column, row and cell settings, from which it works out the room size of 1040
  // by 780.
  options.init();
  return options;
}

std::vector<std::string> names(const std::vector<KP_GameObject*>& objects) {
  std::vector<std::string> found;
  for (const KP_GameObject* o : objects) found.push_back(o->name());
  return found;
}

class ObjectsGrid : public worldtest::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // The map is sized first because grid.init takes its number of cells from it.
    map.init(3, 3);
    grid.init(map);
  }
  void TearDown() override {
    map.clear();
    World::TearDown();
  }
  // The cells holding a pointer to the object, as "col,row".
  std::set<std::string> cellsOf(const KP_GameObject* o) const {
    // A set hides a second node in the same cell, so the filing test also compares the object's
    // own node count.
    std::set<std::string> found;
    for (std::uint32_t c = 0; c < grid.cols; ++c)
      for (std::uint32_t r = 0; r < grid.rows; ++r)
        for (KP_ObjectPointer* p = grid.objects[c][r].firstItem; p; p = p->next)
          if (p->object == o) found.insert(std::to_string(c) + "," + std::to_string(r));
    return found;
  }

  // Declared before the map and the grid: members are constructed in this order, and both are
  // built from the options.
  KP_MapOptions options = gameOptions();
  KP_Map map{options};
  KP_ObjectsGrid grid{options};
};

TEST_F(ObjectsGrid, ObjectsAreFiledInEveryCellTheirBoundsTouch) {
  EXPECT_EQ(grid.cols, 3u);
  EXPECT_EQ(grid.rows, 3u);
  EXPECT_EQ(grid.cellWidth, 1040u);
  struct Case {
    const char* what;
    double x, y, w, h;
    std::set<std::string> cells;
  };
  // An edge divided by the cell size gives its cell, so a right edge at 1020 + 20 = 1040 already
  // falls in column 1. Positions left of or above the map count as column or row 0, but cells past
  // the last one are dropped: an object at x 3200 is filed nowhere, and one from 3100 to 3140 only
  // in column 2.
  const std::vector<Case> cases = {
      {"inside one room", 1100, 800, 20, 10, {"1,1"}},
      {"right edge exactly on a cell boundary", 1020, 100, 20, 10, {"0,0", "1,0"}},
      {"across four cells", 1030, 770, 20, 20, {"0,0", "1,0", "0,1", "1,1"}},
      {"partly left of and above the map", -30, -5, 40, 20, {"0,0"}},
      {"wholly left of the map", -500, 10, 20, 10, {"0,0"}},
      {"wholly beyond the right edge", 3200, 10, 20, 10, {}},
      {"wholly below the bottom edge", 10, 2400, 20, 10, {}},
      {"reaching past the last column", 3100, 10, 40, 10, {"2,0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Crate* c = crate(layer, k.what, k.x, k.y, k.w, k.h);
    grid.setObject(c);
    EXPECT_EQ(cellsOf(c), k.cells);
    EXPECT_EQ(c->pointers().size(), k.cells.size());
    c->destructor();
    EXPECT_TRUE(cellsOf(c).empty());
  }
}

TEST_F(ObjectsGrid, QueriesMeetEachObjectOnceInColumnOrder) {
  Crate* wide = crate(layer, "wide", 1030, 770, 20, 20);  // four cells
  Crate* east = crate(layer, "east", 2100, 10);
  Crate* west = crate(layer, "west", 10, 900);
  Crate* west2 = crate(layer, "west2", 20, 910);
  for (Crate* c : {wide, east, west, west2}) grid.setObject(c);
  // Column 0 first (row 0: wide; row 1: west2 then west, newest first), then column 1, 2.
  EXPECT_EQ(names(grid.getAllObjects()), (std::vector<std::string>{"wide", "west2", "west", "east"}));

  map.addRoom(1, 1);
  map.addRoom(2, 2);
  // A room without objects gives an empty vector, while a null room gives no value at all, so
  // callers must test the optional before reading it.
  EXPECT_EQ(names(*grid.getObjectsFromRoom(map.getRoom(2, 2))), std::vector<std::string>{});
  EXPECT_FALSE(grid.getObjectsFromRoom(nullptr).has_value());
  map.addRoom(0, 0);
  EXPECT_EQ(names(*grid.getObjectsFromRoom(map.getRoom(0, 0))), (std::vector<std::string>{"wide"}));
  map.addRoom(0, 1);
  // The box of wide also reaches into this room, from y 770 to 790, but its origin lies in the
  // room above and it is not listed here.
  EXPECT_EQ(names(*grid.getObjectsFromRoom(map.getRoom(0, 1))), (std::vector<std::string>{"west2", "west"}));
}

TEST_F(ObjectsGrid, RemovingByBoundsDestroysObjectsWhoseOriginIsInsideOnly) {
  Crate* inside = crate(layer, "inside", 1100, 800);
  Crate* onEdge = crate(layer, "onEdge", 2080, 1560);                   // the bounds' corner counts
  Crate* overlapping = crate(layer, "overlapping", 1030, 790, 40, 10);  // box inside, origin not
  Crate* spanning = crate(layer, "spanning", 2000, 1500, 200, 200);     // several cells, destroyed once
  Crate* far = crate(layer, "far", 10, 10);
  for (Crate* c : {inside, onEdge, overlapping, spanning, far}) grid.setObject(c);
  // Counts the events to catch a double destruction: spanning stands in four cells and is
  // destroyed through inside, yet may add only one.
  int destroyed = 0;
  for (Crate* c : {inside, onEdge, overlapping, spanning, far})
    c->addEventListener("kp_destroyObject", [&](rt::Event&) { ++destroyed; });
  // A destructor that destroys a neighbour of the same cell does not upset the walk.
  inside->onDestroy = [&](Crate&) { spanning->destructor(); };

  // The grid takes over these bounds and returns them to their pool, so the caller must not use
  // them as its own after the call.
  KP_Bounds* area = KP_Bounds::create();
  area->left = 1040;
  area->top = 780;
  area->right = 2080;
  area->bottom = 1560;
  grid.removeObjectsFromBounds(area);
  EXPECT_TRUE(area->inFreeList());  // handed over
  EXPECT_TRUE(inside->destroyed());
  EXPECT_TRUE(onEdge->destroyed());
  EXPECT_TRUE(spanning->destroyed());
  EXPECT_FALSE(overlapping->destroyed());
  EXPECT_FALSE(far->destroyed());
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(names(grid.getAllObjects()), (std::vector<std::string>{"far", "overlapping"}));

  // Bounds reaching past the grid walk only the cells that exist.
  KP_Bounds* beyond = KP_Bounds::create();
  beyond->left = -5000;
  beyond->top = -5000;
  beyond->right = 90000;
  beyond->bottom = 90000;
  grid.removeObjectsFromBounds(beyond);
  EXPECT_TRUE(grid.getAllObjects().empty());
}

TEST_F(ObjectsGrid, ClearDestroysFiledObjectsAndLeavesObjectsOnStageAlone) {
  Crate* filed = crate(layer, "filed", 100, 100, 2000, 10);
  Crate* shown = crate(layer, "shown", 100, 100);
  grid.setObject(filed);
  // shown has a node in the layer's list but none in the grid, so grid.clear() does not reach it.
  // filed, from x 100 to 2100, has one in each of the three columns.
  layer.objectList->addItem(shown->getPointer());
  grid.clear();
  EXPECT_TRUE(filed->destroyed());
  EXPECT_FALSE(shown->destroyed());
  EXPECT_TRUE(grid.objects.empty());
  EXPECT_EQ(grid.cols, 0u);
  EXPECT_EQ(errorOf([&] { grid.setObject(shown); }),
            "KP_ObjectsGrid.setObject: the grid is not initialised (init(map) first)");

  // Sizing for the next level unlinks what is still filed; the objects keep their nodes.
  grid.init(map);
  Crate* left = crate(layer, "left", 10, 10);
  grid.setObject(left);
  grid.init(map);
  EXPECT_TRUE(grid.getAllObjects().empty());
  ASSERT_EQ(left->pointers().size(), 1u);
  EXPECT_EQ(left->pointers()[0]->list, nullptr);
}

TEST(ObjectsGridOptions, TheObjectsCellMustBeGiven) {
  KP_MapOptions options = gameOptions();
  options.objectsCellSize.reset();
  EXPECT_EQ(errorOf([&] { KP_ObjectsGrid grid(options); }),
            "KP_ObjectsGrid: the map options give no objectsCellSize");
  // The width alone is too small here, which is enough to refuse the size; the message still
  // prints both sides.
  options.objectsCellSize = KP_Size(0.5, 780);
  EXPECT_EQ(errorOf([&] { KP_ObjectsGrid grid(options); }),
            "KP_ObjectsGrid: objectsCellSize width:0.5, height:780 is not at least one pixel each way");
  // A map whose area is not a whole number of cells gets a last, partial cell.
  options.objectsCellSize = KP_Size(1000, 700);
  KP_ObjectsGrid grid(options);
  KP_Map map(options);
  // Two rooms by one make 2080 by 780 pixels: 2080 / 1000 needs 3 columns and 780 / 700 needs 2
  // rows.
  map.init(2, 1);
  grid.init(map);
  EXPECT_EQ(grid.cols, 3u);
  EXPECT_EQ(grid.rows, 2u);
}

}  // namespace
