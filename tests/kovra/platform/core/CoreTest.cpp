/*
 * Checks the order and lookup of registered layers, the errors registration raises, and how
 * objects enter and leave a level. Each test starts with the fixture's new game, whose core
 * already holds six layers and two materials. The first two tests work on that bare game. The
 * other two open the grid level, change its live objects, clear the game, release the parked
 * objects and only then read the world store's owned count.
 */
#include "kovra/platform/core/LevelTestSupport.hpp"

namespace {

class Core : public leveltest::Level {};

TEST_F(Core, LayersAreNumberedAndDrawnInRegistrationOrderAboveTheRoomBackgrounds) {
  const std::vector<std::string> names = {"Dynamic_Back", "Static_Back", "Ground_Front",
                                          "Spikes",       "Blocks",      "Dynamic_Front"};
  ASSERT_EQ(core().layerList().size(), names.size());
  // Slot 0 of the camera belongs to its own background layer, so a registered layer's index is one
  // less than its camera slot: "Blocks" has index 4 and is found at slot 5.
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(core().layerList()[i]->name, names[i]);
    EXPECT_EQ(core().layerList()[i]->index, i);
    EXPECT_EQ(camera().layers()[i + 1], core().layerList()[i]);
    EXPECT_EQ(camera().view->getViewAt(std::uint32_t(i + 1)), core().layerList()[i]);
  }
  EXPECT_EQ(camera().layers()[0], camera().backgroundLayer());
  // Each engine has the layers of its kind, in registration order.
  EXPECT_EQ(camera().tilesCamera->layers, (std::vector<KP_Layer*>{&layer("Ground_Front"), &layer("Spikes")}));
  EXPECT_EQ(camera().objectsCamera->layers,
            (std::vector<KP_Layer*>{&layer("Dynamic_Back"), &layer("Static_Back"), &layer("Blocks"),
                                    &layer("Dynamic_Front")}));
  EXPECT_EQ(core().materials[0]->layer, &layer("Ground_Front"));
  EXPECT_EQ(core().materials[1]->mapOptions, game->mapOptions());
  // 20 columns of 52 pixels make 1040.
  EXPECT_EQ(game->mapOptions()->roomWidth, 1040u);
  EXPECT_EQ(game->physicSpace->timeStep(), 1.0 / 50);
  EXPECT_EQ(game->physicSpace->gravity().y, 980);
}

TEST_F(Core, RegistrationRefusesWhatWouldBreakTheRegistries) {
  EXPECT_EQ(viewtest::errorOf([&] { core().registerLayer(std::make_unique<KP_Layer>("Blocks", "objects")); }),
            "CORE_ERROR: The layer with this name is already exist.");
  EXPECT_EQ(viewtest::errorOf([&] { core().getLayer("Ground_Back"); }),
            "CORE_ERROR: There is no registered layer with this name.");
  EXPECT_EQ(viewtest::errorOf([&] {
              core().registerMaterial(std::make_unique<leveltest::TestMaterial>("Stone", "S"), "Ground_Back");
            }),
            "CORE_ERROR: There is no registered layer with this name.");
  EXPECT_EQ(viewtest::errorOf([&] {
              core().registerMaterial(std::make_unique<leveltest::TestMaterial>("Stone", "S"), "Blocks");
            }),
            "KP_Core.registerMaterial: KP_Layer [Blocks:objects] holds no tiles; material \"Stone\" needs a "
            "\"material\" layer");
  // Still the two from registerAssets: neither refused "Stone" was added to the list.
  EXPECT_EQ(core().materials.size(), 2u);
  EXPECT_EQ(viewtest::errorOf([&] {
              auto again = std::make_unique<leveltest::TestGame>();
              again->constructor(nullptr, leveltest::gameMapOptions(), std::make_unique<KP_PhysicOptions>());
            }),
            "KP_Game.constructor: the core, the map options and the physics options are required");
  // SetUp has built this game, so a second call is refused even with valid arguments.
  EXPECT_EQ(viewtest::errorOf([&] {
              game->constructor(std::make_unique<leveltest::TestCore>(), leveltest::gameMapOptions(),
                                std::make_unique<KP_PhysicOptions>());
            }),
            "KP_Game.constructor: the game is built already");
}

TEST_F(Core, ObjectsMadeByCodeAreCreatedLikeLoadedOnes) {
  game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
  auto* crate = KP_GameObject::make<leveltest::Crate>();
  crate->constructor(&layer("Dynamic_Front"));
  crate->setX(1500);
  crate->setY(900);
  core().createObject(crate);
  // Its physics, the shared dispatcher, a bounds refresh and the grid; the camera shows it next.
  ASSERT_EQ(crate->bodies().size(), 1u);
  EXPECT_EQ(crate->globalEvents, &game->globalEvents());
  // The crate's view is the 20 pixel box scaled by 2, so 40 wide about its centre, and its left
  // edge is 1500 - 20 = 1480.
  EXPECT_EQ(crate->bounds->left, 1480);
  EXPECT_EQ(crate->pointers().size(), 1u);
  EXPECT_FALSE(crate->isAdded);
  camera().update();
  EXPECT_TRUE(crate->isAdded);
  // The level's own 11 live objects and the crate.
  EXPECT_EQ(core().liveObjectCount(), 12u);
  auto* misplaced = KP_GameObject::make<leveltest::Marker>();
  misplaced->constructor(&layer("Spikes"));
  EXPECT_EQ(
      viewtest::errorOf([&] { core().createObject(misplaced); }),
      "KP_Core.createObject: KP_GameObject [marker] is in KP_Layer [Spikes:material], which cannot show "
      "objects (an \"objects\" or \"sprites\" layer can)");
  // createObject threw, so the marker never joined the level and the test ends it by hand.
  misplaced->destructor();
  // It goes with the level, like the loaded ones.
  game->clear();
  EXPECT_EQ(core().liveObjectCount(), 0u);
  KP_WorldStore::releaseParked();
  EXPECT_EQ(KP_WorldStore::ownedCount(), 0u);
}

TEST_F(Core, AnObjectInNoListAndNoGridCellStillEndsWithTheLevel) {
  game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
  KP_GameObject* away = object("away");
  away->removePointers();  // as a block supply taken out of the grid for the supply slot
  // Holds the precondition: with no list and no grid cell, clear() can find the object through
  // neither, so the zero below shows that it ends by another route.
  ASSERT_EQ(away->objectList(), nullptr);
  game->clear();
  KP_WorldStore::releaseParked();
  EXPECT_EQ(KP_WorldStore::ownedCount(), 0u);
}

}  // namespace
