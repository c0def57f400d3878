/*
 * Follows a recorded walk from input events to XML and back to steps. The recorder collects mouse
 * positions, clicks and key changes frame by frame and writes them as entries such as 5_10_click,
 * grouped into second elements; the player parses that text and hands out one step per frame.
 * Events belong to the latest frame added, so addMouseXY has to come before the clicks and keys of
 * its frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kovra/engine/utils/KP_WalkPlayer.hpp"
#include "kovra/engine/utils/KP_WalkRecorder.hpp"
#include "kovra/platform/math/KP_Math.hpp"
#include "runtime/files/TextFile.hpp"
#include "runtime/files/XmlDocument.hpp"

namespace {

// Returns one string per second element, in file order. The text is copied into strings because
// the parsed document ends with this function.
std::vector<std::string> seconds(const KP_WalkRecorder& recorder) {
  const rt::XmlDocument file = rt::XmlDocument::parse(recorder.toXML(), "walk");
  std::vector<std::string> data;
  for (const rt::XmlElement& second : file.root().children()) data.emplace_back(second.attribute("data"));
  return data;
}

TEST(WalkRecorder, GroupsFramesBySecondsAndRecordsHeldKeysOnce) {
  // Switched off first, so the check after the constructor proves that making a recorder turns it
  // on. The flag is static and stays on afterwards.
  KP_Math::pseudoRandom = false;
  KP_WalkRecorder recorder("walk_3");
  EXPECT_TRUE(KP_Math::pseudoRandom);
  recorder.addClick();  // before the first frame: nowhere to go
  recorder.keyDown(39);
  // 61 frames are one more than fills a group: 60 entries with 59 spaces between them, then 60_120
  // alone in the second group.
  for (int frame = 0; frame < 61; ++frame) {
    recorder.addMouseXY(frame, 2 * frame);
    recorder.keyDown(39);  // held: only the first down counts, and it came before any frame
    if (frame == 5) recorder.addClick();
    if (frame == 7) {
      // Releasing the key ends the hold, so the keyDown(39) of frame 8 counts as a new press,
      // while the one earlier in this frame was still ignored.
      recorder.keyUp(39);
      recorder.keyDown(38);
      recorder.keyUp(38);
    }
  }
  const std::vector<std::string> data = seconds(recorder);
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[1], "60_120");
  const std::string first = data[0];
  EXPECT_EQ(std::count(first.begin(), first.end(), ' '), 59);
  EXPECT_EQ(first.substr(0, 12), "0_0 1_2 2_4 ");
  EXPECT_NE(first.find(" 5_10_click "), std::string::npos);
  // Up and down in one frame keep their order; the key held again is down once more.
  EXPECT_NE(first.find(" 7_14_up-39_dn-38_up-38 8_16_dn-39 9_18 "), std::string::npos);
  // addClick was called twice, but the call before the first frame is not counted.
  EXPECT_EQ(recorder.clicks(), 1);
  EXPECT_NE(recorder.toXML().find("<level clicks=\"1\">"), std::string::npos);
}

TEST(WalkRecorder, SavesUnderItsLevelName) {
  KP_WalkRecorder recorder("walk_12");
  recorder.addMouseXY(1, 2);
  const std::string folder = std::string(KOVRA_TEST_OUTPUT);
  // The folder is made before saving; an existing one is no error.
  std::filesystem::create_directories(folder);
  const std::string path = recorder.saveXML(folder);
  EXPECT_EQ(std::filesystem::path(path).filename(), "walk_12.xml");
  EXPECT_EQ(rt::loadTextFile(path), recorder.toXML());
}

TEST(WalkPlayer, GivesBackTheRecordedStepsInOrderThenNone) {
  KP_WalkRecorder recorder("walk_1", 4);
  for (int frame = 0; frame < 9; ++frame) {
    recorder.addMouseXY(10 * frame, -frame);
    if (frame == 2) recorder.keyDown(37);
    if (frame == 3) recorder.addClick();
    if (frame == 6) {
      recorder.keyUp(37);
      recorder.keyDown(82);
    }
  }
  KP_WalkPlayer player(recorder.toXML(), "walk_1.xml");
  ASSERT_EQ(player.steps().size(), 9u);
  for (int frame = 0; frame < 9; ++frame) {
    std::optional<KP_WalkStep> step = player.getStep();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->x, std::to_string(10 * frame));
    // Coordinates come back as text, and the minus sign of y must survive the underscore-separated
    // entry.
    EXPECT_EQ(step->y, std::to_string(-frame));
    EXPECT_EQ(step->click, frame == 3);
    EXPECT_FALSE(step->release);
    // The key lists are optional and are absent in a frame without such a change; frame 6 has both
    // a release and a press.
    EXPECT_EQ(step->keysDown.has_value(), frame == 2 || frame == 6);
    EXPECT_EQ(step->keysUp.has_value(), frame == 6);
  }
  EXPECT_EQ(player.steps()[6].keysDown, (std::vector<std::uint32_t>{82}));
  EXPECT_EQ(player.steps()[6].keysUp, (std::vector<std::uint32_t>{37}));
  // Asked twice, because a player at its end must stay there and not start over.
  EXPECT_FALSE(player.getStep());
  EXPECT_FALSE(player.getStep());
  player.destroy();
  EXPECT_EQ(player.steps().size(), 9u);
  // destroy keeps the number of steps but blanks them: step 3 held a click and now equals a
  // default step.
  EXPECT_EQ(player.steps()[3], KP_WalkStep{});
}

TEST(WalkPlayer, AWalkWithoutFramesHasNoStep) {
  KP_WalkPlayer player(R"(<level clicks="0"/>)", "empty.xml");
  EXPECT_FALSE(player.getStep());
}

TEST(WalkPlayer, AMalformedWalkIsRefusedNamingTheFileAndTheEntry) {
  struct Case {
    const char* xml;
    const char* message;
  };
  // Entries are counted from 1 and split at single spaces, so two spaces in a row make an empty
  // entry 2. A second element gets an index in the path only when it has siblings, as in
  // second[2].
  const Case cases[] = {
      {R"(<walk><second data="1_2"/></walk>)", "bad.xml: walk: the root element of a walk must be <level>"},
      {R"(<level><second data="1_2 1_2_jump"/></level>)",
       "bad.xml: level/second: entry 2 \"1_2_jump\": unknown token \"jump\""},
      {R"(<level><second data="1_2"/><second data="3_4_dn-x"/></level>)",
       "bad.xml: level/second[2]: entry 1 \"3_4_dn-x\": unknown token \"dn-x\""},
      {R"(<level><second data="1_2 a_2"/></level>)", "bad.xml: level/second: entry 2 \"a_2\": a frame entry"},
      {R"(<level><second data="1_2  3_4"/></level>)", "bad.xml: level/second: entry 2 \"\": a frame entry"},
      {R"(<level><second data="7"/></level>)", "bad.xml: level/second: entry 1 \"7\": a frame entry"},
  };
  for (const Case& c : cases) {
    try {
      KP_WalkPlayer player(c.xml, "bad.xml");
      ADD_FAILURE() << c.xml << " was taken";
    } catch (const std::exception& error) {
      // Only as many characters as the expected text has are compared, so a message may go on
      // after it.
      EXPECT_EQ(std::string(error.what()).substr(0, std::string(c.message).size()), c.message)
          << error.what();
    }
  }
}

}  // namespace
