/*
 * Replays recorded and hand-written walks against level files and checks the outcome that comes
 * back. A walk reaches the player as XML, either from a recorder that ran beside a live game or
 * from script text compiled by WalkScript, and both go through replayXml. The player steps the
 * game through a callback that runs one fixture frame. The last tests need no replay: they check
 * the controller's own walk player, the compiled steps and the compiler's error messages.
 */
#include "game/objects/ObjectsTestSupport.hpp"
#include "game/replay/LevelReplay.hpp"
#include "game/replay/WalkScript.hpp"
#include "kovra/engine/utils/KP_WalkPlayer.hpp"
#include "kovra/engine/utils/KP_WalkRecorder.hpp"
#include "kovra/platform/errors/KP_Error.hpp"

namespace {

constexpr const char* kWall = "objects/wall.xml";

class LevelReplayTest : public objectstest::ObjectsTest {
 protected:
  // The player does not advance the game itself; it calls the lambda for each step, so the
  // fixture's clock and event log stay in charge.
  ReplayOutcome replayXml(const std::string& level, const std::string& walkXml, std::int32_t grace = 300) {
    KP_WalkPlayer walk(walkXml, "walk.xml");
    LevelReplay player(*game, [this] { frames(1); });
    return player.run(gametest::levelFile(level), 1, walk, grace);
  }
  ReplayOutcome replay(const std::string& level, const std::string& script, std::int32_t grace = 300) {
    return replayXml(level, WalkScript::compile(script, "test.walk"), grace);
  }

  // A person's run of the wall level through the controller and the cursor, recorded frame by
  // frame: a block before the wall, right held, and up held until the hero is past the wall.
  std::string recordWallRun() {
    open(kWall);
    KP_WalkRecorder recorder("walk_1");
    for (int frame = 0; frame < 800 && count(GameEvent::LEVEL_COMPLETE) == 0; ++frame) {
      const bool click = frame == 3;
      // The recorded point is (374, 664), while pressAt presses the cell's centre. Both fall in
      // cell (7, 12), since 374 / 52 is 7.2 and 664 / 52 is 12.8, so the replay places the same
      // block.
      const std::int32_t x = click ? 7 * 52 + 10 : 0, y = click ? 12 * 52 + 40 : 0;
      recorder.addMouseXY(x, y);
      if (frame == 10) {
        // Every key change goes to the controller and to the recorder in the same frame; if one
        // were missed, the walk would no longer describe the run that was played.
        controller->keyDown(GameController::KEY_RIGHT);
        recorder.keyDown(GameController::KEY_RIGHT);
        controller->keyDown(GameController::KEY_UP);
        recorder.keyDown(GameController::KEY_UP);
      }
      // The hero pointer is tested before it is used. Testing upKey makes the release happen once,
      // as the key is no longer down on later frames.
      if (frame > 10 && game->hero() && hero().x() > Game::cellWorldX(10) && game->upKey) {
        controller->keyUp(GameController::KEY_UP);
        recorder.keyUp(GameController::KEY_UP);
      }
      if (click) {
        pressAt(7, 12);
        recorder.addClick();
      }
      // The frame runs after its input has been applied and recorded, which is the order a replay
      // step must reproduce.
      frames(1);
    }
    // An EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(count(GameEvent::LEVEL_COMPLETE), 1) << "the scripted run did not complete the level";
    // These releases keep the live keys from leaking into the replay. They are not recorded, so
    // the walk itself ends with right still held.
    controller->keyUp(GameController::KEY_RIGHT);
    controller->keyUp(GameController::KEY_UP);
    // The tests count events after the replay, so the completion of the recorded run must not
    // remain in the list.
    events.clear();
    return recorder.toXML();
  }
};

TEST_F(LevelReplayTest, ARecordedRunReplayedCompletesTheLevelOnce) {
  const std::string walk = recordWallRun();
  const ReplayOutcome outcome = replayXml(kWall, walk);
  EXPECT_TRUE(outcome.completed()) << outcome.describe();
  EXPECT_EQ(outcome.coins, 1);
  EXPECT_EQ(outcome.coinsTotal, 1);
  EXPECT_EQ(outcome.stars, 3);
  EXPECT_EQ(count(GameEvent::LEVEL_COMPLETE), 1);  // the grace frames end nothing twice
  EXPECT_EQ(count(GameEvent::GAME_OVER), 0);
}

TEST_F(LevelReplayTest, WithoutItsClickTheWalkCannotClimbTheWall) {
  std::string walk = recordWallRun();
  // Removes the six characters of the click mark and leaves the pointer position and keys as they
  // were. If the mark were absent, replace would throw and the test would fail.
  walk.replace(walk.find("_click"), 6, "");
  const ReplayOutcome outcome = replayXml(kWall, walk, 100);
  EXPECT_EQ(outcome.result, ReplayOutcome::UNFINISHED);
  EXPECT_EQ(outcome.describe(), "unfinished");
}

TEST_F(LevelReplayTest, AHandWrittenWalkReportsTheFrameOfItsEnd) {
  const ReplayOutcome done = replay(kWall, "click 7 12 at 3\nhold right 10-700\nhold up 10-170\n");
  EXPECT_TRUE(done.completed()) << done.describe();
  EXPECT_GT(done.frame, 10);
  EXPECT_EQ(done.describe(), "levelComplete frame " + std::to_string(done.frame) + " coins 1/1 stars 3");
  // One step and no grace frames give the level no time to end either way.
  const ReplayOutcome idle = replay("objects/blocks.xml", "frames 1\n", 0);
  EXPECT_EQ(idle.result, ReplayOutcome::UNFINISHED);
  const ReplayOutcome dead = replay("spikes.xml", "hold right 0-300\n");
  EXPECT_EQ(dead.result, ReplayOutcome::GAME_OVER);
  EXPECT_GT(dead.frame, 0);
  EXPECT_EQ(dead.describe(), "gameOver frame " + std::to_string(dead.frame));
}

TEST_F(LevelReplayTest, AMalformedWalkChangesNothing) {
  open("flat.xml");
  frames(2);
  const double heroX = hero().x();
  // The first step is valid and the second is not. The checks below show that the good step's key
  // was not applied either.
  EXPECT_THROW(replayXml(kWall, R"(<level><second data="0_0_dn-39 0_0_fly"/></level>)"), rt::Error);
  EXPECT_EQ(game->hero(), &hero());  // the level it had is still there, untouched
  EXPECT_EQ(hero().x(), heroX);
  EXPECT_FALSE(game->rightKey);
}

TEST_F(LevelReplayTest, TheControllersPlayerAppliesOneStepsKeysPerCall) {
  open("flat.xml");
  controller->initRecorder(4);
  EXPECT_EQ(controller->recorder->levelName(), "walk_4");
  // Three steps, one per call: 68 goes down and sets rightKey, 38 goes down and sets upKey, then
  // both go up together.
  controller->player = std::make_unique<KP_WalkPlayer>(
      R"(<level clicks="0"><second data="0_0_dn-68 5_5_dn-38 0_0_up-68_up-38"/></level>)", "walk_4.xml");
  controller->playControl();
  EXPECT_TRUE(game->rightKey);
  controller->playControl();
  EXPECT_TRUE(game->upKey);
  controller->playControl();
  EXPECT_FALSE(game->rightKey || game->upKey);
  controller->playControl();  // past the last step: nothing
  EXPECT_FALSE(game->rightKey);
}

TEST(WalkScript, CompilesHeldKeysAndClicksIntoFrames) {
  // Frames count from 0, so "frames 7" gives steps 0 to 6. A range includes both ends: right goes
  // down in step 1, is not repeated in step 2 and goes up in step 3.
  const std::string xml = WalkScript::compile(
      "# climb\nhold right 1-2\nclick 3 4 at 2   # a block\nhold 82 4-4\nframes 7\n", "climb.walk");
  KP_WalkPlayer player(xml, "climb.walk");
  ASSERT_EQ(player.steps().size(), 7u);
  const std::vector<KP_WalkStep>& s = player.steps();
  EXPECT_EQ(s[1].keysDown, (std::vector<std::uint32_t>{39}));
  EXPECT_FALSE(s[2].keysDown);
  EXPECT_TRUE(s[2].click);
  // A click aims at the centre of its cell: 3 * 52 + 26 is 182 and 4 * 52 + 26 is 234.
  EXPECT_EQ(s[2].x, "182");
  EXPECT_EQ(s[2].y, "234");
  EXPECT_EQ(s[3].keysUp, (std::vector<std::uint32_t>{39}));
  EXPECT_EQ(s[4].keysDown, (std::vector<std::uint32_t>{82}));
  EXPECT_EQ(s[5].keysUp, (std::vector<std::uint32_t>{82}));
  EXPECT_EQ(s[6].x, "182");  // the pointer stays where the last click was
  EXPECT_FALSE(s[6].click || s[6].keysDown || s[6].keysUp);
}

TEST(WalkScript, RefusesALineItCannotReadNamingIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"hold right 5\n", "w.walk:1: a frame range"},
      {"\nhold jump 1-2\n", "w.walk:2: unknown key \"jump\""},
      {"hold up 9-3\n", "w.walk:1: the range 9-3 ends before it begins"},
      {"click 20 1 at 3\n", "w.walk:1: a column must be"},
      {"click 1 1 at 3\nclick 2 2 at 3\n", "w.walk:2: a second click on frame 3"},
      {"walk right\n", "w.walk:1: expected"},
  };
  for (const auto& [text, message] : cases) {
    try {
      WalkScript::compile(text, "w.walk");
      // A non-fatal failure, so the remaining cases are still tried.
      ADD_FAILURE() << text << " was taken";
    } catch (const rt::Error& error) {
      // Only the start of the message is compared, which lets the table leave out the rest of the
      // wording.
      EXPECT_EQ(std::string(error.what()).substr(0, std::string(message).size()), message) << error.what();
    }
  }
}

}  // namespace
