/*
 * Exercises one pooled KP_Room: its place and name, background view, tile lookup, selection,
 * bodies and settings. The fixture registers the backgrounds, takes a room for slot (1, 1), then
 * sizes its tile grid and places it, and afterwards disposes it unless the test already did.
 * Bodies are handed to the room with adoptBody(), while tiles only point at them and may share
 * one. Since a disposed room is handed out again, several tests check that nothing of its earlier
 * use shows.
 */
#include <gtest/gtest.h>

#include "MapFixtures.hpp"
#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_DynamicBackground.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/utils/KP_Definitions.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Space.hpp"

namespace {

using map_test::RecordingMaterial;
using map_test::RecordingTileView;

class RoomTestBackground : public KP_DynamicBackground {
  KOVRA_CLASS("tests.map::RoomTestBackground", KP_DynamicBackground)
 public:
  // The parameter lets DeeperBackground pass its own class info up. Without an argument the class
  // describes itself.
  explicit RoomTestBackground(const rt::ClassInfo& built = staticClassInfo()) : KP_DynamicBackground(built) {}
};
class DeeperBackground : public RoomTestBackground {
  KOVRA_CLASS("tests.map::DeeperBackground", RoomTestBackground)
 public:
  DeeperBackground() : RoomTestBackground(staticClassInfo()) {}
};

// A picture of the view tests' fixture art, 20 by 10 pixels.
const rt::ClassInfo& backgroundArt() { return viewtest::kBox; }

class Room : public ::testing::Test {
 protected:
  void SetUp() override {
    viewtest::registerFixtureArt();
    KP_View::gpuMode = true;
    // setBackgroundName() finds a background by its registered short name, so the view class and
    // the plain art are both registered before a test asks for them.
    KP_Definitions::registerDefinition<RoomTestBackground>();
    KP_Definitions::registerDefinition(backgroundArt());
    room = KP_Room::create(1, 1);
    // A pooled room keeps the background name an earlier test gave it.
    room->setBackgroundName("None");
    room->initTiles(options.roomCols, options.roomRows);
    room->initPosition(options.roomWidth, options.roomHeight);
  }
  void TearDown() override {
    // A test may have given the room back already, and the check keeps it from being disposed
    // twice.
    if (room && !room->inFreeList()) room->dispose();
  }

  // Makes a static body the size of one 52 by 52 cell. The caller owns it until adoptBody() takes
  // it over.
  std::unique_ptr<rt::physics::Body> boxBody() {
    auto body = std::make_unique<rt::physics::Body>(rt::physics::BodyType::staticBody);
    body->addShape(rt::physics::Shape::box(52, 52));
    return body;
  }

  KP_MapOptions options = map_test::gameOptions();
  RecordingMaterial spikes{"Spikes", "D", true, options};
  RecordingMaterial ground{"Ground_1", "A", true, options};
  KP_Room* room = nullptr;
};

TEST_F(Room, PlacesItselfAndNamesItselfByItsSlot) {
  EXPECT_EQ(room->x, 1040);
  EXPECT_EQ(room->y, 780);
  KP_Room* other = KP_Room::create(1, 2);
  // The default name is built from the slot's two numbers and holds until setName() replaces it.
  EXPECT_EQ(other->name(), "room_1_2");
  EXPECT_EQ(other->toString(), "room_1_2");
  other->setName("start");
  EXPECT_EQ(other->name(), "start");
  other->dispose();
}

TEST_F(Room, BackgroundNameMakesAndDropsTheBackgroundView) {
  // Passing std::nullopt has the same effect as the name "None": no view is made.
  room->setBackgroundName(std::nullopt);
  EXPECT_EQ(room->backgroundName(), "None");
  EXPECT_EQ(room->view, nullptr);

  room->setBackgroundName("Box");
  // Plain art is wrapped in a sprite view, while a registered background class, further down,
  // becomes the view itself.
  auto* sprite = dynamic_cast<KP_SpriteView*>(room->view);
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(room->hasBackground);
  EXPECT_EQ(sprite->x(), 1040);
  EXPECT_EQ(sprite->y(), 780);

  // A second name replaces the first view instead of leaving it behind.
  room->setBackgroundName("RoomTestBackground");
  EXPECT_NE(dynamic_cast<RoomTestBackground*>(room->view), nullptr);
  // The replaced view was disposed and not merely dropped, since it has lost its node.
  EXPECT_FALSE(sprite->hasView());
  EXPECT_EQ(room->view->x(), 1040);

  // Set by hand, so that dropping the background has a flag to reset.
  room->isAdded = true;
  room->setBackgroundName("None");
  EXPECT_EQ(room->view, nullptr);
  EXPECT_FALSE(room->hasBackground);
  EXPECT_FALSE(room->isAdded);
}

TEST_F(Room, AnUnregisteredBackgroundFailsAndChangesNothing) {
  room->setBackgroundName("Box");
  KP_View* before = room->view;
  for (std::string_view name : {"NoSuchBackground", ""}) {
    try {
      room->setBackgroundName(name);
      ADD_FAILURE() << "accepted " << name;
    } catch (const KP_Error& e) {
      EXPECT_EQ(std::string(e.what()), "Class with name \"" + std::string(name) + "\" is not registered.");
    }
  }
  // The lookup has to fail before the old view is given up. Both the pointer and the name are
  // therefore still the earlier ones.
  EXPECT_EQ(room->view, before);
  EXPECT_EQ(room->backgroundName(), "Box");
}

TEST_F(Room, OnlyDirectSubclassesAreDynamicBackgrounds) {
  EXPECT_TRUE(KP_DynamicBackground::isExtends(RoomTestBackground::staticClassInfo()));
  // Only the immediate parent counts. A class two levels down is turned down, and so are the base
  // itself and plain art.
  EXPECT_FALSE(KP_DynamicBackground::isExtends(DeeperBackground::staticClassInfo()));
  EXPECT_FALSE(KP_DynamicBackground::isExtends(KP_DynamicBackground::staticClassInfo()));
  EXPECT_FALSE(KP_DynamicBackground::isExtends(backgroundArt()));
}

TEST_F(Room, FindsTilesByPhysicsAndByLayer) {
  // Layers are only compared by identity here.
  int groundToken = 0, spikesToken = 0;
  // The addresses of two locals give two distinct keys. Nothing may follow these pointers.
  auto* groundLayer = reinterpret_cast<KP_Layer*>(&groundToken);
  auto* spikesLayer = reinterpret_cast<KP_Layer*>(&spikesToken);
  ground.layer = groundLayer;
  spikes.layer = spikesLayer;
  KP_Tile* under = ground.createTile(room, 3, 3, 1, 0);
  KP_Tile* over = spikes.createTile(room, 3, 3, 5, 0);
  EXPECT_EQ(room->getTileByLayer(3, 3, groundLayer), under);
  EXPECT_EQ(room->getTileByLayer(3, 3, spikesLayer), over);
  EXPECT_EQ(room->getTileByLayer(4, 3, spikesLayer), nullptr);

  // Both materials have physics, but a tile is found only once it has a body.
  EXPECT_EQ(room->getTileWithPhysic(3, 3), nullptr);
  under->body = &room->adoptBody(boxBody());
  EXPECT_EQ(room->getTileWithPhysic(3, 3), under);
  // The room has columns 0 to 19 and rows 0 to 14. Indices just outside answer null instead of
  // reading past the grid.
  EXPECT_EQ(room->getTileWithPhysic(20, 0), nullptr);
  EXPECT_EQ(room->getTileWithPhysic(-1, 0), nullptr);
  EXPECT_EQ(room->getTileWithPhysic(0, 15), nullptr);
  EXPECT_TRUE(room->existTile(19, 14));
  EXPECT_FALSE(room->existTile(20, 14));
}

TEST_F(Room, EditorModeSelectsOneRoomAtATime) {
  KP_Room* a = KP_Room::create(0, 0);
  KP_Room* b = KP_Room::create(0, 1);
  a->editorMode = b->editorMode = true;
  a->setSelected(true);
  b->setSelected(true);
  // Selecting b in editor mode deselects a, and the static selectedRoom then names b.
  EXPECT_FALSE(a->selected());
  EXPECT_TRUE(b->selected());
  EXPECT_EQ(KP_Room::selectedRoom, b);
  b->setSelected(false);
  EXPECT_EQ(KP_Room::selectedRoom, nullptr);
  a->setSelected(true);
  a->dispose();  // a disposed room is selected no more
  EXPECT_EQ(KP_Room::selectedRoom, nullptr);
  // The room behind a went back to the pool, so a new one is taken before the second half.
  a = KP_Room::create(0, 0);

  a->editorMode = b->editorMode = false;
  a->setSelected(true);
  b->setSelected(true);
  // Outside editor mode the rooms do not affect each other, and both stay selected.
  EXPECT_TRUE(a->selected() && b->selected());
  a->dispose();
  b->dispose();
}

TEST_F(Room, DisposingTakesBodiesOutOfTheSpaceAndReturnsEverything) {
  rt::physics::Space space;
  KP_Tile* a = ground.createTile(room, 0, 14, 1, 0);
  KP_Tile* b = ground.createTile(room, 1, 14, 1, 0);
  KP_Tile* c = spikes.createTile(room, 1, 14, 4, 0);
  auto* shared = &room->adoptBody(boxBody());
  // Two tiles point at one body, so disposing must release it once and not once for each tile.
  a->body = b->body = shared;
  c->body = &room->adoptBody(boxBody());
  space.addBody(*shared);
  space.addBody(*c->body);
  room->setBackgroundName("Box");
  KP_View* background = room->view;
  // Taken before dispose(), while the tile is still in use, so that the view's return to its pool
  // can be checked afterwards.
  auto* view = dynamic_cast<RecordingTileView*>(c->view);

  room->dispose();
  EXPECT_TRUE(space.bodies().empty());
  for (KP_Tile* t : {a, b, c}) EXPECT_TRUE(t->inFreeList());
  EXPECT_TRUE(view->inFreeList());
  EXPECT_FALSE(background->hasView());
  EXPECT_TRUE(room->inFreeList());
  EXPECT_EQ(room->bodyCount(), 0u);
  space.step();  // nothing of the room is left in the simulation

  KP_Room* again = KP_Room::create(2, 0);
  // The pool hands the same object out again, so leftovers would show here: the settings bag must
  // be empty, and the tile grid stays empty until initTiles() runs.
  EXPECT_EQ(again, room);
  ASSERT_NE(again->settings, nullptr);
  EXPECT_TRUE(again->settings->values().empty());
  EXPECT_TRUE(again->tiles.empty());
  EXPECT_FALSE(again->created);
  room = again;
}

TEST_F(Room, ClearPhysicTakesEveryBodyOutAndForgetsIt) {
  rt::physics::Space space;
  KP_Tile* a = ground.createTile(room, 5, 5, 1, 0);
  a->body = &room->adoptBody(boxBody());
  space.addBody(*a->body);
  space.addBody(room->adoptBody(boxBody()));  // a body whose tiles were all replaced
  // The second body has no tile pointing at it, so the room must go through the bodies it owns. A
  // walk over the tiles would leave that one in the space.
  room->clearPhysic();
  EXPECT_EQ(a->body, nullptr);
  EXPECT_TRUE(space.bodies().empty());
  EXPECT_EQ(room->bodyCount(), 0u);
}

TEST_F(Room, SettingsBagsTakeAnyName) {
  room->settings->set("disabled", false);
  room->settings->set("levelTime", std::string("NaN"));
  ASSERT_NE(room->settings->get("disabled"), nullptr);
  // std::get throws if the bag had changed the value's type, so this checks the type along with
  // the value. An unknown name answers null.
  EXPECT_EQ(std::get<bool>(*room->settings->get("disabled")), false);
  EXPECT_EQ(room->settings->get("missing"), nullptr);
}

// The pool hands the room out again for the next level: what this level wrote must be gone.
TEST_F(Room, ARoomOfTheNextLevelStartsWithAnEmptySettingsBag) {
  room->settings->set("disabled", true);
  room->dispose();
  // The bag goes with dispose(), and create() supplies another. Until then the pointer is null.
  EXPECT_EQ(room->settings, nullptr);
  KP_Room* again = KP_Room::create(0, 1);
  ASSERT_EQ(again, room);
  room = again;
  ASSERT_NE(room->settings, nullptr);
  EXPECT_TRUE(room->settings->values().empty());
  room->settings->set("levelTime", 30.0);
  EXPECT_EQ(std::get<double>(*room->settings->get("levelTime")), 30);
}

}  // namespace
