/*
 * Checks which level descriptions the game accepts, using small XML levels built in the code.
 * Broken ones must throw an error that names the file, the place and the problem, and must leave
 * no level behind. Two levels with harmless oddities must still load.
 */
#include <regex>

#include "game/GameTestSupport.hpp"
#include "game/gameplay/LevelContent.hpp"
#include "kovra/platform/core/KP_Core.hpp"
#include "kovra/platform/utils/KP_Definitions.hpp"
#include "runtime/physics/Space.hpp"

namespace {

using gametest::GameTest;

// A one-room level of the given Dynamic_Front objects and an exit unless told otherwise.
std::string levelWith(const std::string& front, bool exit = true) {
  // The exit sits in a layer of its own, so the front objects are numbered from 1 without it: in
  // kHero plus one more object, the second is object[2].
  return R"(<map cols="3" rows="3"><room col="1" row="1" background="None"><layers>)"
         R"(<layer name="Dynamic_Back">)" +
         std::string(
             exit ? R"(<object type="physic_object" className="Exit"><position x="900" y="676"/></object>)"
                  : "") +
         R"(</layer><layer name="Dynamic_Front">)" + front + "</layer></layers></room></map>";
}

// The y of 676 is 13 * 52, the top of row 13 in the room.
const std::string kHero =
    R"(<object type="physic_object" className="Hero"><position x="100" y="676"/></object>)";

// The order is compared too, so moving a registration fails this test as surely as adding or
// removing one.
TEST(LevelContentList, TheClassesLevelFilesNameComeInTheirRegistrationOrder) {
  std::vector<std::string_view> names;
  for (const LevelClass& entry : LevelContent::levelClasses()) names.push_back(entry.definition.shortName());
  EXPECT_EQ(names, (std::vector<std::string_view>{"Hero", "Coin", "Exit", "Powerup", "Enemy", "Door", "Key",
                                                  "Button", "Box", "TimeoutBlock", "Tutorial"}));
}

struct Bad {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* what;
  std::string xml;
  const char* message;  // a pattern of the error text
};

class BadContent : public GameTest, public testing::WithParamInterface<Bad> {};

TEST_P(BadContent, IsRefusedNamingTheFileTheObjectAndTheProblemAndNothingIsBuilt) {
  // Without a level open beforehand, the checks for an empty game would pass even if a failed open
  // unloaded nothing.
  open("flat.xml");  // the level before stays unloaded afterwards, as any failed open leaves it
  // Stays empty if nothing is thrown, and then the pattern below cannot match.
  std::string error;
  try {
    game->openLevel(GetParam().xml, 7);
  } catch (const std::exception& e) {
    error = e.what();
  }
  EXPECT_TRUE(std::regex_search(error, std::regex(GetParam().message))) << error;
  // Searching backwards from position 0 matches only at the start, so this is a prefix test; level
  // 7 is written with two digits.
  EXPECT_EQ(error.rfind("levels/level_07.xml: ", 0), 0u) << error;
  EXPECT_EQ(game->core()->liveObjectCount(), 0u);
  EXPECT_FALSE(game->levelLoaded());
  EXPECT_EQ(game->hero(), nullptr);
  // Only the game's ground body and the cursor's sensor are left in the space.
  EXPECT_EQ(game->physicSpace->bodies().size(), 2u);
  game->restartLevel();  // there is nothing to rebuild
  EXPECT_FALSE(game->levelLoaded());
}

// The brackets are escaped because each message is a regular expression, where a bare [2] would
// match just the digit.
INSTANTIATE_TEST_SUITE_P(
    Levels, BadContent,
    testing::Values(
        Bad{"UnknownClass", levelWith(kHero + R"(<object type="physic_object" className="Dragon"/>)"),
            "object\\[2\\].*Dragon"},
        Bad{"WrongType",
            levelWith(kHero + R"(<object type="physic_object" className="Enemy"><variables>)"
                              R"(<variable name="speed" type="string" value="fast"/></variables></object>)"),
            "object\\[2\\]/variables/variable: variable \"speed\" of Enemy is a \"number\", not a "
            "\"string\""},
        Bad{"SecondHero", levelWith(kHero + kHero), "object\\[2\\]: a second Hero"},
        Bad{"NoHero", levelWith(""), "map: the level has no Hero"},
        Bad{"NoExit", levelWith(kHero, false), "map: the level has no Exit"}),
    [](const testing::TestParamInfo<Bad>& info) { return std::string(info.param.what); });

// An exception from openLevel would fail the test, so loading at all shows that the unknown
// "wings" is tolerated, unlike the wrongly typed "speed" above.
TEST_F(GameTest, AVariableNoClassTakesOnlyLeavesATraceAndTheLevelLoads) {
  game->openLevel(
      levelWith(R"(<object type="physic_object" className="Hero"><position x="100" y="676"/>)"
                R"(<variables><variable name="wings" type="number" value="2"/></variables></object>)"),
      1);
  EXPECT_TRUE(game->levelLoaded());
  EXPECT_NE(game->hero(), nullptr);
}

// Were the Hero in Ground_Back read, kHero would be the second one and the level would be refused,
// as in the SecondHero case.
TEST_F(GameTest, ObjectsInTheGroundBackLayerAreSkipped) {
  const std::string xml =
      R"(<map cols="3" rows="3"><room col="1" row="1" background="None"><layers>)"
      R"(<layer name="Ground_Back"><object type="physic_object" className="Hero"/></layer>)"
      R"(<layer name="Dynamic_Back"><object type="physic_object" className="Exit"><position x="900" y="676"/></object></layer>)"
      R"(<layer name="Dynamic_Front">)" +
      kHero + "</layer></layers></room></map>";
  game->openLevel(xml, 1);
  EXPECT_EQ(objects<Hero>().size(), 1u);
}

}  // namespace
