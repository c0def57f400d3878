/*
 * Opens faulty levels on top of a running one and checks both the error text and that nothing of
 * either level stays behind. secondRoom() and objects() build the level text, openError() turns
 * the exception into a string, and expectNothingLoaded() then goes through the map, the lists, the
 * layers, the physics space and the pools. The first test compares whole messages; the second
 * covers failures that come once parts of the level exist. Both end by opening a good level, which
 * shows that the game is still usable.
 */
#include "kovra/platform/core/LevelTestSupport.hpp"
#include "kovra/platform/data/KP_ObjectPointer.hpp"

namespace {

class BadLevel : public leveltest::Level {
 protected:
  // Opens the text as level 5, which is where "level_05.xml" in the expected messages comes from.
  // An empty result means that no KP_Error was thrown; an exception of another type is not caught
  // here and fails the test.
  std::string openError(const std::string& xml) {
    try {
      game->openLevel(xml, 5);
    } catch (const KP_Error& e) {
      return e.what();
    }
    return "";
  }

  // Nothing of any level is left: no room, tile, object, pointer, node or body but the ground.
  void expectNothingLoaded() {
    EXPECT_FALSE(game->levelLoaded());
    EXPECT_TRUE(core().map->rooms.empty());
    EXPECT_EQ(core().currentRoom, nullptr);
    EXPECT_EQ(core().liveObjectCount(), 0u);
    EXPECT_TRUE(core().objectsGrid->getAllObjects().empty());
    // Parked objects are let go before the counts are read, since parkedCount() is expected to be
    // 0 as well.
    KP_WorldStore::releaseParked();
    EXPECT_EQ(KP_WorldStore::ownedCount(), 0u);
    EXPECT_EQ(KP_WorldStore::parkedCount(), 0u);
    // The ground body belongs to the game and outlives a level, so the space must hold exactly
    // that one body.
    EXPECT_EQ(game->physicSpace->bodies(), std::vector<rt::physics::Body*>{&game->groundBody()});
    EXPECT_TRUE(game->physicSpace->constraints().empty());
    for (KP_ObjectList* list :
         {&game->dynamicObjects, &game->staticObjects, &game->hotObjects, &game->physicObjects})
      EXPECT_EQ(list->firstItem, nullptr) << list->name;
    for (KP_Layer* layer : camera().layers()) {
      EXPECT_EQ(layer->gpuContainer()->numChildren(), 0u) << layer->name;
      // A layer may lack an object list or a tile list, so each is tested before use.
      if (layer->objectList) {
        EXPECT_EQ(layer->objectList->firstItem, nullptr) << layer->name;
      }
      if (layer->tiles) {
        EXPECT_TRUE(layer->tiles->empty()) << layer->name;
      }
    }
    // Every item a pool has made must be back in it. One tile still held somewhere would leave
    // size() one below madeCount().
    EXPECT_EQ(KP_Tile::pool().madeCount(), KP_Tile::pool().size());
    EXPECT_EQ(KP_Room::pool().madeCount(), KP_Room::pool().size());
    EXPECT_EQ(KP_ObjectPointer::pool().madeCount(), KP_ObjectPointer::pool().size());
    EXPECT_TRUE(KP_Joint::getAllJoints().empty());
  }
};

// A room of a 2 by 1 map after a good first room with tiles and objects.
std::string secondRoom(const std::string& inner,
                       const std::string& attributes = "col='1' background='None'") {
  // The first room has no col or row and lands at (0, 0), so the faulty room is always room[2] in
  // an error path. Its two tiles, its Crate and its Walker give the loader something to undo, and
  // the Walker's id 1 is what the joint cases refer to.
  return "<map cols='2' rows='1'><room background='None'><tiles><row string='Aba Aba'/></tiles><layers>"
         "<layer name='Dynamic_Front'><object type='physic_object' className='Crate'/>"
         "<object type='simple_object' className='Walker' id='1'/></layer></layers></room>"
         "<room " +
         attributes + ">" + inner + "</room></map>";
}

// Puts the objects into the sorted layer of a valid room at column 1, so the fault lies in the
// objects and not in the room around them.
std::string objects(const std::string& inner) {
  return secondRoom("<layers><layer name='Dynamic_Front'>" + inner + "</layer></layers>");
}

TEST_F(BadLevel, ABadFileFailsNamingTheFileTheElementAndTheProblemAndLeavesNoLevel) {
  struct Case {
    std::string xml;
    std::string error;
  };
  const std::string file = "levels/level_05.xml: ";
  // Messages give the file, the path of the element and then the problem. In "* AZa" the star
  // fills column 0, so the bad code is in column 1, and its second letter Z is shape 51, past 34.
  // In the case with three linked objects, object 2 joins object 1 through joint 5, which uses up
  // both ends, so object 3 is the one reported, as object[2] of its layer.
  const Case cases[] = {
      {"this is no level", file + "line 1: malformed XML: No document element found"},
      {"<map cols='1' rows='1'><room background='None'>",
       file + "line 1: malformed XML: Start-end tags mismatch"},
      {"<map cols='1' rows='1'><settings/></map>", file + "map: the level has no room"},
      {objects("<object type='physic_object' className='Hero'/>"),
       file + "map/room[2]/layers/layer/object: Class with name \"Hero\" is not registered."},
      {objects("<object type='simple_object' className='Box'/>"),
       file + "map/room[2]/layers/layer/object: class \"Box\" is not a game object"},
      {objects("<object type='hologram' className='Marker'/>"),
       file + "map/room[2]/layers/layer/object: unknown object type \"hologram\" (simple_object, "
              "physic_object or "
              "sprite_object)"},
      {secondRoom("<tiles><row string='Aba'/><row string='* AZa'/></tiles>"),
       file + "map/room[2]/tiles/row[2]: tile code \"AZa\" in column 1: shape 51 is past the last shape 34"},
      {secondRoom("<tiles><row string='Dcaa'/></tiles>"),
       file + "map/room[2]/tiles/row: tile code \"Dcaa\" in column 0 is longer than three characters"},
      {objects("<object type='simple_object' className='Marker'><joints><joint id='5' objectID='9'/></joints>"
               "</object>"),
       file + "map/room[2]/layers/layer/object/joints/joint: joint 5 names object 9, which the level does "
              "not have"},
      {objects("<object type='simple_object' className='Marker' id='2'><joints><joint id='5' "
               "objectID='1'/></joints>"
               "</object><object type='simple_object' className='Marker' id='3'><joints><joint id='5' "
               "objectID='1'/></joints></object>"),
       file + "map/room[2]/layers/layer/object[2]/joints/joint: joint 5 links two objects already"},
      {secondRoom("", "col='2' background='None'"),
       file + "map/room[2]: room (2, 0) lies outside the map of 2 by 1 rooms"},
      {secondRoom("", "col='0' background='None'"), file + "map/room[2]: room (0, 0) is given twice"},
      {secondRoom("", "col='1'"), file + "map/room[2]: background: Class with name \"\" is not registered."},
      {secondRoom(
           "<layers><layer name='Ground_Front'><object type='simple_object' className='Marker'/></layer>"
           "</layers>"),
       file + "map/room[2]/layers/layer: layer \"Ground_Front\" is a \"material\" layer, which holds no "
              "objects"},
      {"<map cols='1' rows='1' commonBackground='Sky'><room background='None'/></map>",
       file + "map: commonBackground: Class with name \"Sky\" is not registered."},
  };
  for (const Case& c : cases) {
    // A good level is opened again in each round, so the failing call has a loaded level to remove
    // as well as its own remains.
    game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
    ASSERT_TRUE(game->levelLoaded());
    EXPECT_EQ(openError(c.xml), c.error) << c.xml;
    expectNothingLoaded();
    // Nothing to rebuild: the failed level was not kept.
    game->restartLevel();
    EXPECT_FALSE(game->levelLoaded());
  }
  // The next good level opens normally.
  game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
  EXPECT_TRUE(game->levelLoaded());
  // The exact count shows that no object of the failed rounds has been added to the good level.
  EXPECT_EQ(core().liveObjectCount(), 11u);
}

// Failures while the level is built, after rooms, tiles, bodies and objects exist.
TEST_F(BadLevel, AFailureWhileBuildingUnloadsWhatWasBuilt) {
  struct Case {
    // Only the start of the message and one name in it are checked here, not the full wording.
    std::string xml;
    std::string prefix;
    std::string mentions;
  };
  const Case cases[] = {
      {objects("<object type='sprite_object' className='Ghost'/>"),
       "levels/level_05.xml: map/room[2]/layers/layer/object: ", "Ghost"},
      {objects("<object type='sprite_object' className='NoSuchArt'/>"),
       "levels/level_05.xml: map/room[2]/layers/layer/object: ", "NoSuchArt"},
  };
  for (const Case& c : cases) {
    game->openLevel(leveltest::fixture("grid3x3.xml"), 3);
    const std::string error = openError(c.xml);
    // rfind() with position 0 can match only at the very start, which makes this a "starts with"
    // test.
    EXPECT_EQ(error.rfind(c.prefix, 0), 0u) << error;
    // The search begins after the prefix, so the name has to appear in the description of the
    // problem itself.
    EXPECT_NE(error.find(c.mentions, c.prefix.size()), std::string::npos) << error;
    expectNothingLoaded();
  }
  game->openLevel(objects("<object type='simple_object' className='Marker'/>"), 6);
  EXPECT_TRUE(game->levelLoaded());
  // The Crate and the Walker of the first room plus the Marker make 3.
  EXPECT_EQ(core().liveObjectCount(), 3u);
}

}  // namespace
