#include "game/objects/ObjectsTestSupport.hpp"
#include "game/replay/LevelReplay.hpp"
#include "game/replay/WalkScript.hpp"
#include "kovra/engine/utils/KP_WalkPlayer.hpp"

namespace {

class LevelReplayTest : public objectstest::ObjectsTest {
 protected:
  ReplayOutcome replay(const std::string& level, const std::string& script, std::int32_t grace = 300) {
    KP_WalkPlayer walk(WalkScript::compile(script, "test.walk"), "test.walk");
    LevelReplay player(*game, [this] { frames(1); });
    return player.run(gametest::levelFile(level), 1, walk, grace);
  }
};

TEST_F(LevelReplayTest, WalkingRightThroughFlatCompletesIt) {
  const ReplayOutcome outcome = replay("flat.xml", "hold right 0-400\n");
  EXPECT_EQ(outcome.describe(), "x");
}

}  // namespace
