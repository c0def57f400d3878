/*
 * Checks that a game's progress survives a trip through a record folder on disk, and what a load
 * does when the record is missing, damaged, stuck behind failing writes or made for another number
 * of levels. Each test starts with an emptied folder of its own. To prove that something reached
 * the disk, the tests read it back through a newly made store, not through the object that wrote
 * it. Damaged records are written straight into the folder, past the store. The scoring rules are
 * tested on bare score objects that no store has touched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kovra/platform/progress/KP_GameProgress.hpp"
#include "kovra/platform/progress/KP_GameScore.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/stage/FrameHub.hpp"
#include "runtime/storage/ObjectOutput.hpp"
#include "runtime/storage/RecordFolder.hpp"

namespace fs = std::filesystem;

namespace {

// Binary mode compares the bytes as stored. A file that cannot be opened gives an empty vector and
// no error.
std::vector<char> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a progress body of its own making under the progress record's alias.
class Forged : public rt::Externalizable {
 public:
  explicit Forged(std::function<void(rt::ObjectOutput&)> body) : body_(std::move(body)) {}
  std::string_view classAlias() const override { return KP_GameScore::ALIAS; }
  void writeExternal(rt::ObjectOutput& out) const override { body_(out); }
  void readExternal(rt::ObjectInput&) override {}

 private:
  std::function<void(rt::ObjectOutput&)> body_;
};

// The fields are loose store values and not bool and int, so that a case can put a wrong type in
// one of them, such as 1.5 stars or a solved of 1.
rt::StoreValue entry(rt::StoreValue solved, rt::StoreValue stars, rt::StoreValue time, rt::StoreValue score) {
  return rt::StoreValue::Record{{"solved", solved}, {"stars", stars}, {"time", time}, {"score", score}};
}

struct ProgressTest : testing::Test {
  void SetUp() override {
    dir = fs::path(KOVRA_TEST_OUTPUT) / "progress" /
          testing::UnitTest::GetInstance()->current_test_info()->name();
    // A record left by an earlier run would be loaded in place of a fresh one. The directory
    // carries the test's name, so tests do not clear each other's files.
    fs::remove_all(dir);
    folder = std::make_unique<rt::RecordFolder>(dir);
  }
  // A new store on each call acts like a restarted program over the same files. It gets a plain
  // pointer: the fixture keeps ownership of the folder.
  std::unique_ptr<KP_GameProgress> progress() const {
    return std::make_unique<KP_GameProgress>(45, 1, false, folder.get());
  }
  void storeForged(std::function<void(rt::ObjectOutput&)> body) const {
    folder->write("slot", {{"score", rt::StoreValue(std::make_shared<Forged>(std::move(body)))}});
  }
  fs::path dir;
  std::unique_ptr<rt::RecordFolder> folder;
};

// The ASSERT leaves only this helper when the list is missing, which keeps the lines below from
// dereferencing it; the calling test goes on.
void expectFresh(const KP_GameScore& s) {
  ASSERT_TRUE(s.levels);
  EXPECT_EQ(s.levels->size(), 45u);
  for (const KP_LevelRecord& e : *s.levels) EXPECT_EQ(e, KP_LevelRecord{});
  EXPECT_TRUE(s.enableMusic);
  EXPECT_TRUE(s.enableSound);
  EXPECT_FALSE(s.gameComplete);
  EXPECT_EQ(s.openedLevels(), 1);
}

TEST_F(ProgressTest, FirstStartWritesAFreshRecordAtOnce) {
  // No saveGame follows, so the file checked below can only come from loadGame itself. The store
  // is a temporary that is gone after this statement, while the score lives on.
  auto score = progress()->loadGame("slot");
  expectFresh(*score);
  EXPECT_TRUE(fs::exists(folder->pathOf("slot")));
  // The record written first has no level list yet; loading it again gives the fresh record.
  expectFresh(*progress()->loadGame("slot"));
}

TEST_F(ProgressTest, EveryFieldSurvivesASaveAndALoad) {
  auto store = progress();
  auto score = store->loadGame("slot");
  score->awards = rt::StoreValue::Record{{"gold", 2}, {"names", rt::StoreValue::List{"a", "b"}}};
  score->userData = rt::StoreValue::Record{{"nick", "Mo"}};
  score->enableMusic = false;
  score->enableSound = false;
  score->gameComplete = true;
  (*score->levels)[0] = {true, 3, 100, 300};
  (*score->levels)[44] = {true, 1, 7, 2147483647};
  // The stored total changes only when the total is computed; without this call it would still be
  // 0 and the comparison after loading would show little. Here it is 300 + 2147483647 =
  // 2147483947, more than a signed 32-bit number holds.
  score->totalScore();
  ASSERT_TRUE(store->saveGame("slot", *score));

  auto loaded = progress()->loadGame("slot");
  EXPECT_EQ(loaded->awards, score->awards);
  EXPECT_EQ(loaded->userData, score->userData);
  EXPECT_EQ(loaded->levels, score->levels);
  EXPECT_FALSE(loaded->enableMusic);
  EXPECT_FALSE(loaded->enableSound);
  EXPECT_TRUE(loaded->gameComplete);
  EXPECT_FALSE(loaded->minimalIsBest);
  EXPECT_EQ(loaded->storedTotalScore(), score->storedTotalScore());
  EXPECT_EQ(loaded->solvedLevels(), 2u);
}

TEST_F(ProgressTest, ResultsKeepTheBestAndCompleteTheGameOnce) {
  KP_GameScore s;
  s.init(45);
  EXPECT_EQ(s.getLevel(0), nullptr);
  EXPECT_EQ(s.getLevel(46), nullptr);
  // The arguments are stars, time, score and a level counted from 1. True means a better score for
  // a level that was already solved, so the first result is stored but gives false. The 200 that
  // follows does not beat 300 and leaves 3 stars, time 100 and score 300 in place.
  EXPECT_FALSE(s.saveScore(3, 100, 300, 1));
  EXPECT_FALSE(s.saveScore(1, 50, 200, 1));
  EXPECT_EQ(*s.getLevel(1), (KP_LevelRecord{true, 3, 100, 300}));
  EXPECT_TRUE(s.saveScore(1, 50, 400, 1));  // a better score of a solved level
  // With 45 levels, 46 is out of range: the call is refused and adds no entry.
  EXPECT_FALSE(s.saveScore(3, 1, 1, 46));
  EXPECT_EQ(s.storedTotalScore(), 0u);  // until someone reads the total
  // Levels 1 to 44 are solved after this loop, and the next one is open too, hence 45.
  for (std::uint32_t level = 2; level <= 44; ++level) s.saveScore(2, 100, 300, level);
  EXPECT_EQ(s.openedLevels(), 45);
  EXPECT_FALSE(s.gameComplete);
  // Zero stars still count as solved, so the last open level completes the game.
  s.saveScore(0, 100, 300, 45);
  EXPECT_TRUE(s.gameComplete);
  s.clearLevel(45);
  s.saveScore(0, 100, 300, 45);
  EXPECT_TRUE(s.gameComplete);
  // Level 1 holds 400 and the other 44 hold 300 each, 13600 in all. Level 45, cleared and solved
  // again, counts once.
  EXPECT_EQ(s.totalScore(), 400 + 44 * 300);

  KP_GameScore lowest;
  lowest.init(3, 0, true);
  EXPECT_EQ(lowest.openedLevels(), 1);
  lowest.saveScore(1, 10, 50, 2);  // a fresh entry's 0 beats 50 when lower is better
  EXPECT_EQ(lowest.getLevel(2)->score, 0);
  // The entry still holds 0, and -5 is lower, so this is a better score of a solved level.
  EXPECT_TRUE(lowest.saveScore(1, 10, -5, 2));
}

TEST_F(ProgressTest, AFailedWriteLeavesTheOldRecordAndIsRetried) {
  auto store = progress();
  auto score = store->loadGame("slot");
  const auto before = bytesOf(folder->pathOf("slot"));
  int failures = 2;
  // Set only after the first load, because that load writes the fresh record itself. The counter
  // goes 2, 1, 0: saveGame and the first retry fail, the second retry gets through.
  folder->setWriteFailure([&](std::string_view) { return failures-- > 0; });
  score->saveScore(3, 100, 300, 1);
  EXPECT_FALSE(store->saveGame("slot", *score));
  EXPECT_EQ(bytesOf(folder->pathOf("slot")), before);
  EXPECT_TRUE(store->hasPendingWrites());

  for (int i = 0; i < KP_GameProgress::RETRY_FRAMES; ++i) rt::FrameHub::main().tick();
  EXPECT_TRUE(store->hasPendingWrites());  // the first retry failed as well
  for (int i = 0; i < KP_GameProgress::RETRY_FRAMES; ++i) rt::FrameHub::main().tick();
  EXPECT_FALSE(store->hasPendingWrites());
  // With nothing left to write, the retry handler must be off the shared main hub, or it would run
  // on in later frames.
  EXPECT_FALSE(rt::FrameHub::main().hasHandler("KP_GameProgress.retry"));
  EXPECT_TRUE(progress()->loadGame("slot")->levelIsSolved(1));
}

TEST_F(ProgressTest, ADamagedRecordIsSetAsideAndTheGameStartsFresh) {
  // Writes the fields in the order in which the record is read, so a change to the stored layout
  // has to be repeated here. The inner lambda captures by value because it runs after this call
  // has returned.
  auto write = [](rt::StoreValue levels, bool validFlag = true) {
    return [=](rt::ObjectOutput& out) {
      out.writeObject(rt::StoreValue::Record{});
      out.writeObject({});
      out.writeBoolean(false);
      out.writeBoolean(true);
      if (validFlag)
        out.writeBoolean(true);
      else
        out.writeByte(9);
      out.writeBoolean(false);
      out.writeUnsignedInt(0);
      out.writeObject(levels);
    };
  };
  // The list keeps the right length of 45, so the bad entry at index 3 is the one thing wrong with
  // it and the level-count check is not what rejects it.
  auto levelsWith = [](rt::StoreValue bad) {
    rt::StoreValue::List list(45, entry(false, 0, 0, 0));
    list[3] = bad;
    return rt::StoreValue(list);
  };
  struct Case {
    const char* name;
    std::function<void(rt::ObjectOutput&)> body;
  };
  const Case cases[] = {
      {"stars above 3", write(levelsWith(entry(true, 4, 0, 0)))},
      {"stars not whole", write(levelsWith(entry(true, 1.5, 0, 0)))},
      {"negative time", write(levelsWith(entry(true, 1, -1, 0)))},
      {"score missing",
       write(levelsWith(rt::StoreValue::Record{{"solved", true}, {"stars", 1}, {"time", 1}}))},
      {"solved not a boolean", write(levelsWith(entry(1, 1, 1, 1)))},
      {"entry not a record", write(levelsWith(7))},
      {"levels not a list", write(rt::StoreValue("45 levels"))},
      {"boolean byte 9", write(levelsWith(entry(false, 0, 0, 0)), false)},
      {"body cut short", [](rt::ObjectOutput& out) { out.writeObject({}); }},
  };
  rt::DebugLog::clear();
  // Each round overwrites the fresh record of the round before, and each load sets one file aside,
  // so the suffix runs from 1 to 9 with the cases.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storeForged(c.body);
    auto score = progress()->loadGame("slot");
    expectFresh(*score);
    ++n;
    EXPECT_TRUE(fs::exists(folder->pathOf("slot").string() + ".unreadable-" + std::to_string(n)));
  }

  // A whole file cut in half.
  auto store = progress();
  auto score = store->loadGame("slot");
  score->saveScore(3, 100, 300, 1);
  store->saveGame("slot", *score);
  auto bytes = bytesOf(folder->pathOf("slot"));
  // The temporary stream is closed at the end of this statement, so the shortened file is complete
  // on disk before the load below.
  std::ofstream(folder->pathOf("slot"), std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
  expectFresh(*progress()->loadGame("slot"));
  EXPECT_EQ(bytesOf(folder->lastSetAside()).size(), bytes.size() / 2);
}

TEST_F(ProgressTest, AnotherLevelCountReplacesTheRecordButKeepsTheOldOneAside) {
  KP_GameProgress ten(10, 1, false, folder.get());
  auto score = ten.loadGame("slot");
  score->saveScore(3, 100, 300, 2);
  ten.saveGame("slot", *score);
  // Clearing here leaves the messages of the 45-level load, whose last line is checked below.
  rt::DebugLog::clear();
  expectFresh(*progress()->loadGame("slot"));
  // The Russian text says that the number of levels changed and that the slot was overwritten.
  // This record was readable, yet it is set aside like a damaged one.
  EXPECT_EQ(rt::DebugLog::lines().back(), "Изменилось количество уровней, произошла перезапись слота slot");
  ASSERT_FALSE(folder->lastSetAside().empty());
  EXPECT_TRUE(fs::exists(folder->lastSetAside()));
}

}  // namespace
