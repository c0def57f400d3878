#include "kovra/platform/core/LevelTestSupport.hpp"
#include "kovra/platform/data/KP_CellBounds.hpp"
#include "kovra/platform/data/KP_ObjectPointer.hpp"
#include "kovra/platform/display/objects/KP_GpuContainer.hpp"

namespace {

using leveltest::Marker;

class Engines : public leveltest::Level {
 protected:
  void setBounds(KP_Bounds& b, int left, int top, int right, int bottom) {
    b.left = left, b.top = top, b.right = right, b.bottom = bottom;
    b.centerX = (left + right) / 2, b.centerY = (top + bottom) / 2;
  }
  // A level of cols by rows empty rooms around the given room content at (1, 1).
  void openRooms(int cols, int rows, const std::string& playRoom, const std::string& otherRooms = "") {
    std::string xml = "<map cols='" + std::to_string(cols) + "' rows='" + std::to_string(rows) + "'>" +
                      otherRooms + "<room col='1' row='1' background='None' selected='1'>" + playRoom +
                      "</room></map>";
    game->openLevel(xml, 1);
  }
};

TEST_F(Engines, TheTileRangeAddsOneCellAroundTheViewAndNeverGoesBelowZero) {
  struct Case {
    int left, top, right, bottom;
    int firstCol, firstRow, lastCol, lastRow;
  };
  const Case cases[] = {
      {26, 26, 100, 100, 0, 0, 3, 3},           // 0.5 - 1 cuts to 0
      {0, 0, 52, 52, 0, 0, 2, 2},               // -1 is raised to 0; an edge on a boundary ends there
      {1040, 780, 2080, 1560, 19, 14, 41, 31},  // room (1, 1): all of it and a ring of one cell
      {1041, 781, 2081, 1561, 19, 14, 42, 32},
  };
  KP_CellBounds* range = KP_CellBounds::create();
  for (const Case& c : cases) {
    setBounds(*camera().bounds, c.left, c.top, c.right, c.bottom);
    camera().tilesCamera->calculateCells(*range);
    EXPECT_EQ(range->firstCol, c.firstCol) << c.left;
    EXPECT_EQ(range->firstRow, c.firstRow) << c.top;
    EXPECT_EQ(range->lastCol, c.lastCol) << c.right;
    EXPECT_EQ(range->lastRow, c.lastRow) << c.bottom;
  }
  range->dispose();
}

TEST_F(Engines, TheRoomRangeCoversTheTileRangeClampedToTheMap) {
  for (int rows : {3, 4}) {
    openRooms(3, rows, "");
    const KP_CellBounds& roomRange = *camera().tilesCamera->rooms;
    EXPECT_EQ(roomRange.firstCol, 0);
    EXPECT_EQ(roomRange.lastCol, 2);
    EXPECT_EQ(roomRange.firstRow, 0);
    EXPECT_EQ(roomRange.lastRow, rows - 1);  // a fourth row of rooms adds no cell of its own
  }
}

TEST_F(Engines, AnUnchangedTilesUpdateOnlyClearsTheResortFlags) {
  openRooms(3, 3, "<tiles><row string='Aba Dca'/></tiles>");
  KP_Layer& ground = layer("Ground_Front");
  ASSERT_EQ(ground.tiles->size(), 1u);
  EXPECT_TRUE(ground.resort);  // a changed update leaves it set
  const KP_Tile* tile = ground.tiles->front();
  camera().tilesCamera->update(false);
  EXPECT_FALSE(ground.resort);
  EXPECT_FALSE(layer("Spikes").resort);
  EXPECT_EQ(ground.tiles->size(), 1u);
  EXPECT_TRUE(tile->isAdded);
  // A forced update with the same range rebuilds the lists and the numbers.
  camera().tilesCamera->update(true);
  EXPECT_TRUE(ground.resort);
  EXPECT_EQ(ground.tiles->front(), tile);
  EXPECT_EQ(tile->z, 0u);
}

TEST_F(Engines, TheTilesUpdateReadsNoCellPastARoomsOwnGrid) {
  // The view spans the whole room and a ring around it. A room whose grid is smaller than the
  // map's shows only its own cells: the tile left out of the smaller grid is not met.
  openRooms(3, 3, "<tiles><row string='Aba Aba'/></tiles>");
  KP_Layer& ground = layer("Ground_Front");
  ASSERT_EQ(ground.tiles->size(), 2u);
  KP_Room& room = *core().map->getRoom(1, 1);
  KP_Tile* kept = room.headAt(0, 0);
  KP_Tile* left = room.headAt(1, 0);
  room.removeTile(0, 0, kept);
  room.initTiles(2, 2);
  room.addTile(0, 0, kept);
  camera().tilesCamera->update(true);
  EXPECT_EQ(*ground.tiles, (std::vector<KP_Tile*>{kept}));
  // Back to the map's grid, so the level closes as usual.
  room.removeTile(0, 0, kept);
  room.initTiles(core().mapOptions->roomCols, core().mapOptions->roomRows);
  room.addTile(0, 0, kept);
  room.addTile(1, 0, left);
}

TEST_F(Engines, AnObjectThatJustLeftTheViewButIsFiledInItIsShownAgainInTheSameUpdate) {
  // Its box ends on the view's left edge, its origin lies left of the view.
  openRooms(3, 3, R"(<layers><layer name="Dynamic_Back">
      <object type="simple_object" className="Marker" name="edge"><position x="-20" y="100"/></object>
      <object type="simple_object" className="Marker" name="other"><position x="100" y="100"/></object>
    </layer></layers>)");
  auto* edge = object<Marker>("edge");
  ASSERT_TRUE(edge->isAdded);
  EXPECT_EQ(edge->added, 1);
  KP_Layer& back = layer("Dynamic_Back");
  back.resort = false;
  camera().update();
  EXPECT_TRUE(edge->isAdded);
  EXPECT_EQ(edge->removed, 1);
  EXPECT_EQ(edge->added, 2);
  EXPECT_EQ(back.gpuContainer()->children().back(), edge->gpuView());  // appended on top again
  EXPECT_TRUE(back.resort);
  EXPECT_EQ(object<Marker>("other")->added, 1);
}

TEST_F(Engines, TheCameraTestsOnCachedBounds) {
  openRooms(3, 3, "");
  auto* m = KP_GameObject::make<Marker>();
  m->constructor(&layer("Dynamic_Back"));
  KP_Bounds view;
  setBounds(view, 100, 100, 200, 200);
  struct Case {
    double x, y;  // the marker's box is 20 by 10 from its origin
    bool removable, addable, centreIn;
  };
  const Case cases[] = {
      {150, 150, false, true, true},  // inside
      {80, 150, true, true, false},   // left of the view, its right edge on the view's left edge
      {79, 150, true, false, false},
      {90, 150, false, true, true},    // left, but reaching in
      {200, 150, false, true, false},  // its origin on the right edge: inside, edges included
      {201, 150, true, false, false},
      {150, 90, true, true, false},    // above, its bottom edge on the view's top edge
      {50, 250, false, false, false},  // low on one axis and high on the other: never removable
      {250, 50, false, false, false},
  };
  for (const Case& c : cases) {
    m->setPosition(c.x, c.y);
    EXPECT_EQ(KP_ObjectsCamera::objectCanBeRemoved(*m, view), c.removable) << c.x << "," << c.y;
    EXPECT_EQ(KP_ObjectsCamera::objectCanBeAdded(*m, view), c.addable) << c.x << "," << c.y;
    EXPECT_EQ(KP_ObjectsCamera::objectCenterInBounds(*m, view), c.centreIn) << c.x << "," << c.y;
  }
  // The removal test refreshes a moved object's bounds first, unless they are static.
  m->setPosition(150, 150);
  m->setX(50);
  EXPECT_TRUE(KP_ObjectsCamera::objectCanBeRemoved(*m, view));
  m->setPosition(150, 150);
  m->staticBounds = true;
  m->setX(50);
  EXPECT_FALSE(KP_ObjectsCamera::objectCanBeRemoved(*m, view));
}

TEST_F(Engines, ObjectsFiledOutsideThePhysicsCellsAreNotShown) {
  game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
  camera().objectsCamera->forcedRedraw();
  KP_GameObject* edge = object("edge");  // room (2, 1), its box touching the view
  ASSERT_FALSE(edge->isAdded);
  setBounds(*camera().physicBounds, 1040, 780, 2000, 1500);
  camera().objectsCamera->update(false);
  EXPECT_FALSE(edge->isAdded);
  EXPECT_TRUE(object("walker")->isAdded);
  EXPECT_FALSE(object("far")->isActivePhysic);
}

class FreeScroll : public Engines {
 protected:
  std::int32_t cameraMode() const override { return 2; }
};

TEST_F(FreeScroll, TilesAndTheirBodiesFollowTheViewAndRoomsInRangeShowTheirBackgrounds) {
  std::string row;
  for (int c = 0; c < 20; ++c) row += "Aba ";
  openRooms(3, 3, "<tiles><row string='" + row + "'/></tiles>",
            "<room col='2' row='1' background='Box'><tiles><row string='Aba'/></tiles></room>"
            "<room col='0' row='0' background='None'/>");
  KP_Room& play = *core().map->getRoom(1, 1);
  KP_Room& east = *core().map->getRoom(2, 1);
  KP_Tile& eastTile = *east.headAt(0, 0);

  // Room (2, 1) is in the room range, though none of its cells is in the tile range.
  camera().moveTo(0, 780);
  camera().update();
  EXPECT_TRUE(east.isAdded);
  EXPECT_EQ(camera().backgroundLayer()->gpuContainer()->numChildren(), 1u);
  EXPECT_FALSE(eastTile.isAdded);
  EXPECT_FALSE(core().map->getRoom(0, 0)->isAdded);  // "None" is never shown

  camera().moveTo(1040, 780);
  camera().update();
  EXPECT_TRUE(eastTile.isAdded);
  EXPECT_NE(eastTile.body->space(), nullptr);
  EXPECT_EQ(layer("Ground_Front").tiles->size(), 21u);

  // One column to the left: the column that leaves the range on the right goes off stage, and
  // its tile's body leaves the space; the tiles still in range keep theirs.
  camera().moveTo(1040 - 52, 780);
  camera().update();
  EXPECT_FALSE(eastTile.isAdded);
  EXPECT_EQ(eastTile.body->space(), nullptr);
  EXPECT_TRUE(play.headAt(19, 0)->isAdded);
  EXPECT_NE(play.headAt(19, 0)->body->space(), nullptr);
  EXPECT_EQ(layer("Ground_Front").tiles->size(), 20u);

  camera().moveTo(0, 3000);
  camera().update();
  EXPECT_FALSE(east.isAdded);
  EXPECT_EQ(camera().backgroundLayer()->gpuContainer()->numChildren(), 0u);
  EXPECT_EQ(layer("Ground_Front").tiles->size(), 0u);
}

TEST_F(Engines, TheCommonBackgroundIsMadeFromItsNameAtOnce) {
  KP_CameraView& view = *camera().view;
  view.setCommonBackgroundName("Box");
  ASSERT_NE(view.commonBackground(), nullptr);
  EXPECT_EQ(view.getViewAt(0), view.commonBackground());
  view.setCommonBackgroundName("");
  EXPECT_EQ(view.commonBackgroundName(), "None");
  EXPECT_EQ(view.commonBackground(), nullptr);
  view.setCommonBackgroundName("Box");
  EXPECT_THROW(view.setCommonBackgroundName("Sky"), KP_Error);
  EXPECT_EQ(view.commonBackground(), nullptr);  // the old one is gone, no new one made
  EXPECT_EQ(view.getViewAt(0), camera().backgroundLayer());
}

TEST_F(Engines, ARedrawPlacesStaticLayersOnlyWhenAskedTo) {
  game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
  KP_CameraView& view = *camera().view;
  view.setCameraX(0);
  view.setCameraY(10);
  view.redrawLayers(camera().layers(), false);
  EXPECT_EQ(layer("Ground_Front").x(), -1040);  // material layers are static
  EXPECT_EQ(layer("Blocks").x(), -1040);        // so is this object layer
  EXPECT_EQ(layer("Dynamic_Front").x(), 0);
  EXPECT_EQ(layer("Dynamic_Front").y(), -10);
  view.redrawLayers(camera().layers(), true);
  EXPECT_EQ(layer("Ground_Front").x(), 0);
}

TEST_F(Engines, SortedLayersPutTilesByTheirNumbersAndObjectsByPriority) {
  KP_CameraView& view = *camera().view;
  // Tiles, stacked the other way round: numbers 0, 1, 2 go to 2, 1, 0; a number past the nodes stays.
  KP_Layer tiles("T", "material", true, true);
  std::vector<KP_Tile*> made;
  for (std::uint32_t z : {0u, 1u, 2u, 7u}) {
    KP_Tile* tile = KP_Tile::create(nullptr, nullptr, 1, 0);
    tile->gpuView = KP_GpuContainer::take();
    tile->z = z;
    tiles.gpuContainer()->addChild(tile->gpuView);
    tiles.tiles->push_back(tile);
    made.push_back(tile);
  }
  tiles.resort = true;
  view.redrawLayers({&tiles}, true);
  EXPECT_EQ(tiles.gpuContainer()->getChildIndex(made[0]->gpuView), 3);
  EXPECT_EQ(tiles.gpuContainer()->getChildIndex(made[1]->gpuView), 2);
  EXPECT_EQ(tiles.gpuContainer()->getChildIndex(made[2]->gpuView), 1);
  EXPECT_TRUE(tiles.resort);  // the tiles engine clears it
  for (KP_Tile* tile : made) {
    static_cast<KP_GpuContainer*>(tile->gpuView)->release();
    tile->gpuView = nullptr;
    tile->dispose();
  }
  tiles.tiles->clear();

  // Objects by priority, ascending; other nodes of the layer end above them.
  KP_Layer objects("O", "objects", true);
  KP_GpuContainer* stranger = KP_GpuContainer::take();
  objects.gpuContainer()->addChild(stranger);
  std::vector<Marker*> markers;
  for (std::uint32_t priority : {3u, 0u, 1u}) {
    auto* m = KP_GameObject::make<Marker>();
    m->constructor(&objects);
    m->sortingPriority = priority;
    objects.objectList->addItem(m->getPointer());
    objects.gpuContainer()->addChild(m->gpuView());
    markers.push_back(m);
  }
  objects.resort = true;
  view.redrawLayers({&objects}, true);
  EXPECT_EQ(objects.gpuContainer()->getChildIndex(markers[1]->gpuView()), 0);
  EXPECT_EQ(objects.gpuContainer()->getChildIndex(markers[2]->gpuView()), 1);
  EXPECT_EQ(objects.gpuContainer()->getChildIndex(markers[0]->gpuView()), 2);
  EXPECT_EQ(objects.gpuContainer()->getChildIndex(stranger), 3);
  EXPECT_FALSE(objects.resort);
  for (Marker* m : markers) m->destructor();
  stranger->release();
}

}  // namespace
