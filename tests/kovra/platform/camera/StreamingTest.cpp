#include <set>
#include <utility>

#include "kovra/platform/core/LevelTestSupport.hpp"
#include "kovra/platform/data/KP_ObjectPointer.hpp"

namespace {

using leveltest::Crate;
using leveltest::Marker;

enum class List { none, dynamic, statics, hot, physic };
using Cells = std::set<std::pair<int, int>>;

struct Expected {
  const char* name;
  bool onStage;
  List list;
  bool physics;  // its bodies are in the space
  Cells grid;    // the grid cells that file it
};

class Streaming : public leveltest::Level {
 protected:
  void SetUp() override {
    Level::SetUp();
    game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
  }

  List listOf(const KP_GameObject& o) const {
    const KP_ObjectList* list = o.objectList();
    if (!list) return List::none;
    if (list == &game->dynamicObjects) return List::dynamic;
    if (list == &game->staticObjects) return List::statics;
    if (list == &game->hotObjects) return List::hot;
    return list == &game->physicObjects ? List::physic : List::none;
  }
  Cells gridCellsOf(const KP_GameObject& o) const {
    Cells cells;
    const KP_ObjectsGrid& grid = *core().objectsGrid;
    for (std::uint32_t c = 0; c < grid.cols; ++c)
      for (std::uint32_t r = 0; r < grid.rows; ++r)
        for (KP_ObjectPointer* p = grid.objects[c][r].firstItem; p; p = p->next)
          if (p->object == &o) cells.emplace(int(c), int(r));
    return cells;
  }
  bool bodiesInSpace(const KP_GameObject& o) const {
    const auto* physic = dynamic_cast<const KP_PhysicObject*>(&o);
    if (!physic || physic->bodies().empty()) return false;
    for (const auto& body : physic->bodies())
      if (body->space() != game->physicSpace.get()) return false;
    return true;
  }

  void expectStates(const std::vector<Expected>& table) {
    for (const Expected& e : table) {
      SCOPED_TRACE(e.name);
      KP_GameObject* o = object(e.name);
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->isAdded, e.onStage);
      EXPECT_EQ(o->parent() == o->layer, e.onStage);
      EXPECT_EQ(o->gpuView()->parent() == o->layer->gpuContainer(), e.onStage);
      EXPECT_EQ(listOf(*o), e.list);
      EXPECT_EQ(bodiesInSpace(*o), e.physics);
      EXPECT_EQ(o->isActivePhysic, e.physics);
      EXPECT_EQ(gridCellsOf(*o), e.grid);
      // On stage: exactly one pointer, in its layer's list; off stage: grid pointers only.
      int inLayer = 0;
      for (KP_ObjectPointer* p = o->layer->objectList->firstItem; p; p = p->next) inLayer += p->object == o;
      EXPECT_EQ(inLayer, e.onStage ? 1 : 0);
      EXPECT_EQ(o->pointers().size(), e.onStage ? 1u : e.grid.size());
    }
  }

  // "<room col>,<room row>:<col>,<row>" of every tile on stage in a layer, and the count.
  std::size_t tilesOnStage(const std::string& layerName) const {
    const KP_Layer& l = layer(layerName);
    std::size_t added = 0;
    for (const KP_Tile* tile : *l.tiles) {
      EXPECT_TRUE(tile->isAdded);
      added += tile->isAdded;
    }
    EXPECT_EQ(l.gpuContainer()->numChildren(), l.tiles->size());
    return added;
  }
  bool tileShown(std::uint32_t roomCol, std::uint32_t roomRow, std::uint32_t col, std::uint32_t row) const {
    const KP_Tile* tile = core().map->getRoom(roomCol, roomRow)->headAt(col, row);
    return tile && tile->isAdded;
  }
  // Every tile body of the room is in the space, or none is.
  std::string roomBodies(std::uint32_t roomCol, std::uint32_t roomRow) const {
    const KP_Room& room = *core().map->getRoom(roomCol, roomRow);
    if (room.bodies().empty()) return "no bodies";
    std::size_t in = 0;
    for (const auto& body : room.bodies()) in += body->space() == game->physicSpace.get();
    return in == room.bodies().size() ? "in" : in == 0 ? "out" : "some";
  }

  // Moves play to another room and runs the camera's frame work alone.
  void playIn(std::uint32_t col, std::uint32_t row) {
    core().currentRoom = core().map->getRoom(col, row);
    camera().update();
  }
};

TEST_F(Streaming, AfterOpeningTheViewShowsRoomOneOneAndPhysicsRunsOneRoomAround) {
  EXPECT_EQ(camera().bounds->left, 1040);
  EXPECT_EQ(camera().bounds->top, 780);
  EXPECT_EQ(camera().bounds->right, 2080);
  EXPECT_EQ(camera().bounds->bottom, 1560);
  EXPECT_EQ(camera().physicBounds->left, 0);
  EXPECT_EQ(camera().physicBounds->bottom, 2340);
  EXPECT_EQ(camera().view->cameraX(), 1040);
  EXPECT_EQ(camera().view->cameraY(), 780);
  for (KP_Layer* l : camera().layers()) EXPECT_EQ(l->x(), -1040) << l->name;

  expectStates({
      {"crate", true, List::statics, true, {}},
      {"walker", true, List::dynamic, false, {}},
      {"marker", true, List::statics, false, {}},
      {"grass", true, List::statics, false, {}},
      {"front", true, List::statics, false, {}},
      {"beacon", true, List::hot, true, {}},     // in a static layer, shown by the forced first update
      {"edge", true, List::statics, false, {}},  // its left edge lies on the view's right edge
      {"far", false, List::physic, true, {{0, 0}}},
      {"away", false, List::none, false, {{2, 1}}},
      {"below", false, List::physic, true, {{1, 2}}},
  });

  // All of room (1, 1) and a ring of one cell from the rooms around it.
  EXPECT_EQ(tilesOnStage("Ground_Front"), 20u + 1 + 1 + 1);
  EXPECT_EQ(tilesOnStage("Spikes"), 2u);
  EXPECT_TRUE(tileShown(0, 0, 19, 14));  // the corner cell of room (0, 0)
  EXPECT_FALSE(tileShown(0, 0, 18, 14));
  EXPECT_TRUE(tileShown(1, 2, 5, 0));  // the first row of room (1, 2)
  EXPECT_FALSE(tileShown(1, 2, 5, 14));
  // Room by room the tile bodies of the current room and its eight neighbours are in the space.
  EXPECT_EQ(roomBodies(0, 0), "in");
  EXPECT_EQ(roomBodies(1, 1), "in");
  EXPECT_EQ(roomBodies(1, 2), "in");

  // The sorted layer stands in depth order: back (0), walker (1), crate and edge (0)... by priority.
  const KP_Layer& front = layer("Dynamic_Front");
  std::vector<std::uint32_t> priorities;
  for (rt::gpu::Node* node : front.gpuContainer()->children())
    for (KP_ObjectPointer* p = front.objectList->firstItem; p; p = p->next)
      if (p->object->gpuView() == node) priorities.push_back(p->object->sortingPriority);
  EXPECT_TRUE(std::is_sorted(priorities.begin(), priorities.end()));
  EXPECT_EQ(priorities.size(), 5u);
  EXPECT_FALSE(front.resort);
}

TEST_F(Streaming, MovingPlayToTheRoomBelowSwapsWhatIsShownAndWhereBodiesRun) {
  playIn(1, 2);
  EXPECT_EQ(camera().bounds->top, 1560);
  EXPECT_EQ(camera().physicBounds->top, 780);
  expectStates({
      {"crate", false, List::physic, true, {{1, 1}}},  // off stage, its centre still in the physics bounds
      {"walker", false, List::none, false, {{1, 1}}},
      {"marker", false, List::none, false, {{1, 1}}},
      {"grass", false, List::none, false, {{1, 1}}},
      {"beacon", true, List::hot, true, {}},  // a hot object is never hidden by the camera
      {"edge", false, List::none, false, {{2, 1}}},
      {"far", false, List::none, false, {{0, 0}}},  // its centre left the physics bounds
      {"below", true, List::statics, true, {}},
  });
  EXPECT_EQ(tilesOnStage("Ground_Front"), 20u + 1 + 20);  // room (1, 2) and the last row of room (1, 1)
  EXPECT_TRUE(tileShown(1, 1, 0, 14));
  EXPECT_FALSE(tileShown(1, 1, 15, 13));
  EXPECT_EQ(tilesOnStage("Spikes"), 0u);
  EXPECT_EQ(roomBodies(0, 0), "out");
  EXPECT_EQ(roomBodies(1, 1), "in");
  EXPECT_EQ(roomBodies(1, 2), "in");

  // And back: everything as it was after opening, the objects that left filed where they were.
  playIn(1, 1);
  expectStates({
      {"crate", true, List::statics, true, {}},
      {"walker", true, List::dynamic, false, {}},
      {"far", false, List::physic, true, {{0, 0}}},
      {"below", false, List::physic, true, {{1, 2}}},
  });
  EXPECT_EQ(roomBodies(0, 0), "in");
  EXPECT_EQ(tilesOnStage("Spikes"), 2u);
}

TEST_F(Streaming, AtTheMapsCornerTheBlockOfTileBodiesIsTwoByTwo) {
  playIn(0, 0);
  EXPECT_EQ(roomBodies(0, 0), "in");
  EXPECT_EQ(roomBodies(1, 1), "in");
  EXPECT_EQ(roomBodies(1, 2), "out");
  expectStates({{"far", true, List::statics, true, {}}, {"below", false, List::none, false, {{1, 2}}}});
}

TEST_F(Streaming, TurningHotUpdateOffFollowsWhereTheObjectIsNow) {
  KP_GameObject* beacon = object("beacon");
  beacon->setEnableHotUpdate(false);  // on stage: back to the list its flags choose
  expectStates({{"beacon", true, List::statics, true, {}}});
  // Off stage: turning it on activates its physics at once and moves it to the hot list;
  // turning it off files it in the grid again, its bodies in the space, in no list until it is
  // next shown and hidden.
  KP_GameObject* far = object("far");
  far->setEnableHotUpdate(true);
  expectStates({{"far", false, List::hot, true, {{0, 0}}}});
  far->setEnableHotUpdate(false);
  expectStates({{"far", false, List::none, true, {{0, 0}}}});
}

TEST_F(Streaming, ForcedRedrawFilesEveryListedObjectAndTheNextUpdateShowsThemAgain) {
  camera().objectsCamera->forcedRedraw();
  expectStates({
      {"crate", false, List::none, false, {{1, 1}}},
      {"walker", false, List::none, false, {{1, 1}}},
      {"beacon", false, List::none, false, {{1, 1}}},
      {"far", false, List::none, false, {{0, 0}}},
  });
  EXPECT_TRUE(object("beacon")->enableHotUpdate());
  EXPECT_EQ(object<Marker>("marker")->removed, 1);
  camera().update(true);
  expectStates({
      {"crate", true, List::statics, true, {}},
      {"walker", true, List::dynamic, false, {}},
      {"beacon", true, List::hot, true, {}},
      {"far", false, List::physic, true, {{0, 0}}},
  });
}

TEST_F(Streaming, AMovingUpdateDoesNotStreamStaticLayersUnlessTheCameraMoved) {
  // The beacon's layer is static: an unmoved update neither hides nor shows what is in it.
  KP_GameObject* beacon = object("beacon");
  beacon->setEnableHotUpdate(false);
  beacon->setPosition(5000, 5000);
  camera().update();
  EXPECT_TRUE(beacon->isAdded);
  playIn(1, 2);
  EXPECT_FALSE(beacon->isAdded);
}

// A room whose tile physics is built again while the level runs frees the bodies the tiles
// engine recorded; its next changed update must take out only the bodies that are still its own.
TEST_F(Streaming, TileBodiesBuiltAgainMidLevelReachTheSpaceWithTheNextChangedUpdate) {
  KP_Room& play = *core().map->getRoom(1, 1);
  core().map->createRoomPhysic(play);
  EXPECT_EQ(roomBodies(1, 1), "out");
  playIn(1, 2);
  EXPECT_EQ(roomBodies(1, 1), "in");
  EXPECT_EQ(roomBodies(0, 0), "out");
}

TEST_F(Streaming, AStageHookMayDestroyObjectsTheSameWalkHasStillToMeet) {
  camera().objectsCamera->forcedRedraw();
  auto* front = object<Marker>("front");
  KP_GameObject* back = object("back");
  KP_GameObject* walker = object("walker");
  front->onAdded = [&](Marker&) {
    if (!back->destroyed()) back->destructor();
    if (!walker->destroyed()) walker->destructor();
  };
  camera().update(true);
  EXPECT_TRUE(front->isAdded);
  EXPECT_TRUE(back->destroyed());
  EXPECT_TRUE(walker->destroyed());
  EXPECT_TRUE(object("crate")->isAdded);  // the walk went on past them
  EXPECT_EQ(game->dynamicObjects.length(), 0u);
}

class DisplayListStreaming : public leveltest::Level {
 protected:
  DisplayListStreaming() : Level(false) {}
};

TEST_F(DisplayListStreaming, TheEnginesWorkOnTheDisplayListNodesToo) {
  game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
  KP_GameObject* walker = object("walker");
  EXPECT_TRUE(walker->isAdded);
  EXPECT_EQ(walker->bmdView()->parent(), layer("Dynamic_Front").bmdContainer());
  EXPECT_EQ(layer("Ground_Front").bmdContainer()->numChildren(), 23u);
  EXPECT_EQ(layer("Ground_Front").x(), -1040);
  core().currentRoom = core().map->getRoom(1, 2);
  camera().update();
  EXPECT_FALSE(walker->isAdded);
  EXPECT_EQ(walker->bmdView()->parent(), nullptr);
  EXPECT_EQ(layer("Ground_Front").bmdContainer()->numChildren(), 41u);
  game->clear();
  for (KP_Layer* l : camera().layers()) EXPECT_EQ(l->bmdContainer()->numChildren(), 0u) << l->name;
}

}  // namespace
