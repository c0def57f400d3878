// The game's level files, each against its walk: numbered from 01 without a gap, every level
// opening without a trace on the real art with one hero and one exit, all play inside the
// playing room, enough blocks for the clicks of its walk, the walk's two forms alike,
// and a place in the level list and the music table for every level.
#define GAMETEST_REAL_ART
#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>

#include "game/GameTestSupport.hpp"
#include "game/app/AppParts.hpp"
#include "game/app/GameManager.hpp"
#include "game/app/Settings.hpp"
#include "game/menus/LevelsScreen.hpp"
#include "game/objects/Exit.hpp"
#include "game/replay/WalkScript.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/files/XmlElement.hpp"
#include "runtime/lang/DebugLog.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(KOVRA_ASSETS) / "levels";
// 20 tiles by 15, each 52 units: 1040 by 780.
constexpr double kRoomWidth = 20 * 52, kRoomHeight = 15 * 52;

// One level and its walk: the hand-written form ends in .walk, while the compiled form has the
// level's own file name inside the walks folder.
struct LevelFile {
  std::uint32_t number;
  fs::path xml, walk, compiledWalk;
};

// Finds the levels by file name alone. The walk paths are only built here, not looked up, so a
// caller must check that they exist.
std::vector<LevelFile> levelFiles() {
  static const std::regex name("level_([0-9][0-9])\\.xml");
  std::vector<LevelFile> files;
  for (const auto& entry : fs::directory_iterator(kLevels)) {
    // The match keeps iterators into the name, so the name is held in a variable that lives as
    // long as the match.
    std::smatch match;
    const std::string file = entry.path().filename().string();
    // The whole name must match: level_7.xml or level_07.xml.bak is passed over.
    if (!std::regex_match(file, match, name)) continue;
    const fs::path walks = kLevels / "walks";
    // For level_07.xml this gives the number 7, walks/level_07.walk and walks/level_07.xml.
    files.push_back({static_cast<std::uint32_t>(std::stoul(match[1])), entry.path(),
                     walks / ("level_" + match[1].str() + ".walk"), walks / file});
  }
  // A directory is listed in no fixed order, and the numbering test compares each level with its
  // position.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  return files;
}

// Looks at direct children only; a deeper element of the same name is not found.
std::vector<rt::XmlElement> childrenNamed(const rt::XmlElement& parent, std::string_view name) {
  std::vector<rt::XmlElement> found;
  for (const rt::XmlElement& child : parent.children())
    if (child.name() == name) found.push_back(child);
  return found;
}

// Every object of the room's layers, with its layer's name.
std::vector<std::pair<std::string, rt::XmlElement>> objectsOf(const rt::XmlElement& room) {
  // Stays empty for a room without layers, which is what the rooms around the playing room may be.
  std::vector<std::pair<std::string, rt::XmlElement>> found;
  if (rt::XmlElement layers = room.child("layers"))
    for (const rt::XmlElement& layer : childrenNamed(layers, "layer"))
      for (const rt::XmlElement& object : childrenNamed(layer, "object"))
        found.emplace_back(std::string(layer.attribute("name")), object);
  return found;
}

// The value of the object's first variable of that name; an empty text when the variable, or the
// whole variables element, is absent.
std::string variable(const rt::XmlElement& object, std::string_view name) {
  if (rt::XmlElement variables = object.child("variables"))
    for (const rt::XmlElement& v : childrenNamed(variables, "variable"))
      if (v.attribute("name") == name) return std::string(v.attribute("value"));
  return "";
}

bool isPlayingRoom(const rt::XmlElement& room) {
  return room.attribute("col") == "1" && room.attribute("row") == "1";
}

TEST(LevelFiles, AreNumberedFrom01WithoutAGapEachWithItsWalk) {
  const std::vector<LevelFile> files = levelFiles();
  // The other tests loop over the same list and would pass with nothing checked if it were empty,
  // so this one must fail then.
  ASSERT_FALSE(files.empty());
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].xml.string());
    // With 01, 02 and 04 on disk, index 2 expects 3 and finds 4.
    EXPECT_EQ(files[i].number, i + 1) << "levels are numbered 01, 02, ... without a gap";
    EXPECT_TRUE(fs::exists(files[i].walk)) << files[i].walk;
    EXPECT_TRUE(fs::exists(files[i].compiledWalk)) << files[i].compiledWalk;
  }
  EXPECT_LE(files.size(), Settings::TOTAL_LEVELS);
}

TEST(LevelFiles, KeepAllPlayInsideThePlayingRoom) {
  const std::set<std::string_view> layers = {Layers::STATIC_BACK, Layers::DYNAMIC_BACK, Layers::BLOCKS,
                                             Layers::DYNAMIC_FRONT};
  for (const LevelFile& file : levelFiles()) {
    SCOPED_TRACE(file.xml.string());
    const rt::XmlDocument doc = rt::XmlDocument::load(file.xml.string());
    const rt::XmlElement map = doc.root();
    EXPECT_EQ(map.attribute("cols"), "3");
    EXPECT_EQ(map.attribute("rows"), "3");
    // Counted so that a map without a playing room, which would skip the checks inside the loop,
    // still fails at the end.
    int playingRooms = 0;
    for (const rt::XmlElement& room : childrenNamed(map, "room")) {
      // Other rooms may exist in the 3 by 3 map but must hold no objects; their tiles are not
      // looked at.
      if (!isPlayingRoom(room)) {
        EXPECT_TRUE(objectsOf(room).empty()) << room.describe("objects outside the playing room");
        continue;
      }
      ++playingRooms;
      const std::vector<rt::XmlElement> rows = childrenNamed(room.child("tiles"), "row");
      ASSERT_EQ(rows.size(), 15u);
      for (const rt::XmlElement& row : rows) {
        const std::string text(row.attribute("string"));
        // The count comes first: it is 0 for an empty text, so back() is not reached there. A row
        // that lost its final blank has 19 and fails.
        EXPECT_TRUE(std::count(text.begin(), text.end(), ' ') == 20 && text.back() == ' ')
            << row.describe("not 20 tiles each followed by one blank");
      }
      for (const auto& [layer, object] : objectsOf(room)) {
        EXPECT_TRUE(layers.count(layer)) << object.describe("in the unknown layer " + layer);
        const rt::XmlElement at = object.child("position");
        const double x = at.requireNumber("x"), y = at.requireNumber("y");
        // The edges count as inside, so an object at x = 1040 or y = 780 passes.
        EXPECT_TRUE(x >= 0 && x <= kRoomWidth && y >= 0 && y <= kRoomHeight)
            << object.describe("outside the room at " + std::to_string(x) + ", " + std::to_string(y));
      }
    }
    EXPECT_EQ(playingRooms, 1);
  }
}

TEST(LevelFiles, HaveCoinsAndEnoughBlocksForTheClicksOfTheirWalks) {
  for (const LevelFile& file : levelFiles()) {
    SCOPED_TRACE(file.xml.string());
    const rt::XmlDocument doc = rt::XmlDocument::load(file.xml.string());
    double blocks = 0;
    int coins = 0;
    for (const rt::XmlElement& room : childrenNamed(doc.root(), "room"))
      for (const auto& [layer, object] : objectsOf(room)) {
        // The leading 0 lets stod read a missing amount: an empty text becomes "0", while "12"
        // becomes "012" and still reads as 12.
        if (object.attribute("className") == "Powerup") blocks += std::stod("0" + variable(object, "amount"));
        coins += object.attribute("className") == "Coin";
      }
    EXPECT_GE(coins, 1) << "no coin to earn the stars with";
    // A missing walk is already reported by the numbering test.
    if (!fs::exists(file.walk)) continue;
    // Compiled afresh from the hand-written walk, so the click count does not depend on the
    // compiled file being up to date.
    const rt::XmlDocument walk = rt::XmlDocument::parse(
        WalkScript::compile(rt::loadTextFile(file.walk.string()), file.walk.string()), file.walk.string());
    EXPECT_LE(walk.root().requireNumber("clicks"), blocks)
        << "the walk places more blocks than the level gives";
  }
}

// Compiles each hand-written walk again and compares the text with the stored compiled file; a
// level lacking either form is skipped.
TEST(LevelWalks, HandWrittenAndCompiledFormsAgree) {
  for (const LevelFile& file : levelFiles()) {
    if (!fs::exists(file.walk) || !fs::exists(file.compiledWalk)) continue;
    SCOPED_TRACE(file.walk.string());
    std::string compiled = rt::loadTextFile(file.compiledWalk.string());
    std::string fresh = WalkScript::compile(rt::loadTextFile(file.walk.string()), file.walk.string());
    // White space at the end does not count as a difference. The cast is needed because isspace is
    // undefined for negative char values.
    while (!compiled.empty() && std::isspace(static_cast<unsigned char>(compiled.back())))
      compiled.pop_back();
    while (!fresh.empty() && std::isspace(static_cast<unsigned char>(fresh.back()))) fresh.pop_back();
    // EXPECT_TRUE keeps the two whole texts out of the failure message.
    EXPECT_TRUE(compiled == fresh) << "out of date: run compile_walk on " << file.walk;
  }
}

TEST(LevelList, HasAButtonAFileNameAndAMusicTrackForEveryLevel) {
  // Levels 1-4, 20-24 and 40-44 play track 3; 5-9, 25-29 and 45 track 2; 10-14 and 30-34
  // track 4; 15-19 and 35-39 track 1, the menus' track.
  const auto trackOf = [](std::uint32_t n) {
    // Five levels to a track, repeating after 20: level 29 gives 5, then 5 % 4 = 1, so track 2;
    // level 45 gives 9 and again 1.
    const char* byFives[] = {"MusicTrack_3", "MusicTrack_2", "MusicTrack_4", "MusicTrack_1"};
    return std::string(byFives[(n / 5) % 4]);
  };
  const std::vector<std::string> tracks = AppParts::game().musicTracks;
  ASSERT_EQ(tracks.size(), 4u);
  EXPECT_EQ(Settings::TOTAL_LEVELS, LevelsScreen::TABLES * LevelsScreen::LEVELS_IN_TABLE);
  const std::pair<std::uint32_t, const char*> spotChecks[] = {
      {1, "MusicTrack_3"},  {4, "MusicTrack_3"},  {5, "MusicTrack_2"},  {9, "MusicTrack_2"},
      {10, "MusicTrack_4"}, {14, "MusicTrack_4"}, {15, "MusicTrack_1"}, {19, "MusicTrack_1"},
      {20, "MusicTrack_3"}, {29, "MusicTrack_2"}, {34, "MusicTrack_4"}, {39, "MusicTrack_1"},
      {44, "MusicTrack_3"}, {45, "MusicTrack_2"}};
  // Tests the formula itself at the edges of its runs before it serves as the expected value
  // below.
  for (const auto& [n, track] : spotChecks) EXPECT_EQ(trackOf(n), track) << n;
  for (const LevelFile& file : levelFiles()) {
    SCOPED_TRACE(file.xml.string());
    EXPECT_LE(file.number, Settings::TOTAL_LEVELS) << "no button in the level list";
    EXPECT_EQ(GameManager::levelPath(file.number), "levels/" + file.xml.filename().string());
    const std::uint32_t track = GameManager::musicTrackFor(file.number);
    // Must stop the test on failure, since the index is used on the track list next.
    ASSERT_LT(track, tracks.size());
    EXPECT_EQ(tracks[track], trackOf(file.number));
  }
}

// Gives these tests a suite name of their own on top of the shared game fixture.
class LevelOpening : public gametest::GameTest {};

// One game opens the levels one after another, so the counts of one hero and one exit also show
// that the previous level's objects are gone or destroyed.
TEST_F(LevelOpening, EveryLevelOpensWithoutATraceWithOneHeroAndOneExit) {
  for (const LevelFile& file : levelFiles()) {
    SCOPED_TRACE(file.xml.string());
    // Cleared for each level, so that a trace is reported under the file that caused it.
    rt::DebugLog::clear();
    ASSERT_NO_THROW({
      game->openLevel(rt::loadTextFile(file.xml.string()), static_cast<std::int32_t>(file.number));
      game->startGame();
    });
    // Runs one frame so that traces from the first step are caught as well as those from opening.
    frames(1);
    // The message is only built on failure, when there is a first line to show.
    EXPECT_TRUE(rt::DebugLog::lines().empty()) << rt::DebugLog::lines().front();
    EXPECT_EQ(objects<Hero>().size(), 1u);
    EXPECT_EQ(objects<Exit>().size(), 1u);
  }
}

}  // namespace
