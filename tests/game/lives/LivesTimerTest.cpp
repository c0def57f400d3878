/*
 * Runs the lives count and its refill timer against a manual clock and a record on disk, so that
 * minutes or days pass without waiting. A test typically stores a record, opens both widgets, lets
 * frames pass, and compares the static count, the timer's fields and the record read back. The
 * count is a static of Lives that both widgets show, while the timer holds the start of the
 * running period. Storing has to come before opening, because the periods that passed are credited
 * as the timer is opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "game/lives/LivesTimer.hpp"
#include "game/support/MenuArt.hpp"
#include "game/views/BitmapText.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/storage/RecordFolder.hpp"

namespace {

namespace fs = std::filesystem;
constexpr double MINUTE = 60'000;
constexpr double PERIOD = Lives::REFILL_MS;

class LivesFixture : public testing::Test {
 protected:
  // The load table also calls this by hand for each row, so it resets what a row changes: the
  // clock, the folder and the static count. The timer was given a plain pointer to the folder, so
  // TearDown has to run before the folder is replaced.
  void SetUp() override {
    menutest::MenuArt::get().gpu();
    clock().setWallMs(menutest::kWallStart);
    root =
        fs::path(KOVRA_TEST_OUTPUT) / "lives" / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    folder = std::make_unique<rt::RecordFolder>(root);
    // The hook runs on a write, and its result decides whether that write fails. Writes made by
    // store() are counted too, so a test zeroes the counter just before the calls it measures.
    folder->setWriteFailure([this](std::string_view) {
      ++writes;
      return failWrites;
    });
    Lives::lives = Lives::MAX_LIVES;
  }
  void TearDown() override {
    timer.reset();
    counter.reset();
  }

  static rt::ManualClock& clock() { return menutest::MenuArt::get().clock(); }
  double wall() const { return double(clock().wallMs()); }

  void store(rt::StoreValue lives, rt::StoreValue start) {
    folder->write(LivesTimer::CONFIG,
                  {{LivesTimer::CONFIG, rt::StoreValue::Record{{"lives", lives}, {"startTime", start}}}});
  }
  // Reads through a second RecordFolder on the same root, so the result is what reached the disk
  // and not what the writing object holds. A missing record gives an empty one.
  rt::StoreValue::Record stored() {
    rt::RecordFolder reader(root);
    auto record = reader.read(LivesTimer::CONFIG);
    if (!record) return {};
    return record->at(LivesTimer::CONFIG).asRecord();
  }
  void open() {
    counter = std::make_unique<Lives>();
    timer = std::make_unique<LivesTimer>(folder.get());
  }
  // One frame of the stage, `ms` after the last.
  void frame(std::int64_t ms = 16) {
    // The clock moves before the step, so the timer sees the whole of ms as time that passed.
    clock().advance(ms);
    timer->onEnterFrame();
  }
  std::string countdown() const { return timer->fldTimer()->text(); }

  fs::path root;
  std::unique_ptr<rt::RecordFolder> folder;
  std::unique_ptr<Lives> counter;
  std::unique_ptr<LivesTimer> timer;
  int writes = 0;
  bool failWrites = false;
};

struct LoadCase {
  const char* name;
  rt::StoreValue lives;
  rt::StoreValue startAgo;  // minutes before now when a number; stored as is otherwise
  int expectedLives;
  double expectedLeft;      // ms left in the running period; 0 when full
  double expectedStartAgo;  // minutes before now of the stored start; ignored when full
};

TEST_F(LivesFixture, LoadingCreditsThePeriodsThatPassedAndRepairsBadRecords) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  // Whole periods are credited and the remainder runs on. After 20 minutes one period of 15 gives
  // 2 + 1 = 3 lives; 5 minutes of the next are spent and 10 are left, so the stored start becomes
  // 5 minutes ago. Three days are 288 periods, but the count stops at 5. A count outside 0 to 5 is
  // clamped, 2.7 is cut to 2, and a text counts as full. A start that cannot be used counts as
  // now.
  const LoadCase cases[] = {
      {"no period passed", 2, 3.0, 2, 12 * MINUTE, 3},
      {"one period and a third", 2, 20.0, 3, 10 * MINUTE, 5},
      {"enough periods to fill", 3, 40.0, 5, 0, 0},
      {"exactly one period to fill", 4, 15.0, 5, 0, 0},
      {"exactly one period, not full", 3, 15.0, 4, PERIOD, 0},
      {"closed for days", 0, 3 * 24 * 60.0, 5, 0, 0},
      {"a start in the future counts as now", 2, -5.0, 2, PERIOD, 0},
      {"a count above 5", 9, 0.0, 5, 0, 0},
      {"a count below 0", -3, 1.0, 0, 14 * MINUTE, 1},
      {"a fractional count", 2.7, 1.0, 2, 14 * MINUTE, 1},
      {"a count that is not a number", "three", 1.0, 5, 0, 0},
      {"a start that is a text", 2, "yesterday", 2, PERIOD, 0},
      {"a start that is NaN", 2, NaN, 2, PERIOD, 0},
      {"full with a start time", 5, 12.0, 5, 0, 0},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // isNumber is tested first so that asNumber is not asked of a text. A text or NaN goes into
    // the record as it is.
    rt::StoreValue start = c.startAgo.isNumber() && !std::isnan(c.startAgo.asNumber())
                               ? rt::StoreValue(wall() - c.startAgo.asNumber() * MINUTE)
                               : c.startAgo;
    store(c.lives, start);
    open();
    EXPECT_EQ(Lives::lives, c.expectedLives);
    EXPECT_EQ(timer->enableTimer, c.expectedLives < 5);
    EXPECT_DOUBLE_EQ(timer->currentTime, c.expectedLeft);
    const rt::StoreValue::Record record = stored();
    EXPECT_EQ(record.at("lives"), rt::StoreValue(c.expectedLives));
    // With full lives no period runs, and the start is stored as 0.
    const double expectedStart = c.expectedLives < 5 ? wall() - c.expectedStartAgo * MINUTE : 0;
    EXPECT_EQ(record.at("startTime"), rt::StoreValue(expectedStart));
    EXPECT_EQ(timer->fldTimer()->visible(), c.expectedLives < 5);
    EXPECT_EQ(timer->text()->visible(), c.expectedLives == 5);
    EXPECT_EQ(timer->button()->visible(), c.expectedLives == 0);
    TearDown();
  }
}

TEST_F(LivesFixture, AFirstStartWritesAFullRecordAndTheCountdownShowsAfterTheFirstFrame) {
  open();
  EXPECT_EQ(stored(), (rt::StoreValue::Record{{"lives", 5}, {"startTime", 0.0}}));
  EXPECT_EQ(timer->background()->x(), -10);
  // The record is replaced while the first timer is still open, and the reopened one must find it:
  // 20 minutes give one life and leave 10 minutes.
  store(2, wall() - 20 * MINUTE);
  TearDown();
  open();
  EXPECT_EQ(countdown(), "20:00") << "until the first step";
  // One millisecond brings the 10 minutes down to 09:59.999, and the text drops the fraction.
  frame(1);
  EXPECT_EQ(countdown(), "09:59");
  EXPECT_EQ(timer->background()->x(), 14);
}

TEST_F(LivesFixture, GameOversShareOnePeriodAndEachExpiryGivesOneLife) {
  open();
  Lives::decrement();
  EXPECT_TRUE(timer->enableTimer);
  EXPECT_DOUBLE_EQ(timer->startTime, wall());
  // 300 frames of one second use 5 of the 15 minutes.
  for (int i = 0; i < 5 * 60; ++i) frame(1000);
  Lives::decrement();
  frame(1);
  EXPECT_EQ(countdown(), "09:59") << "a second game over keeps the running period";
  Lives::decrement();
  EXPECT_EQ(Lives::lives, 2);
  EXPECT_EQ(counter->fldAmount()->value(), 2) << "both views show the count";
  EXPECT_EQ(timer->fldAmount()->value(), 2);
  // Together with the single millisecond above, the 600th frame ends 1 ms past the period. That
  // overshoot is not carried over: the next period starts whole at this frame's time.
  for (int i = 0; i < 10 * 60; ++i) frame(1000);
  EXPECT_EQ(Lives::lives, 3);
  EXPECT_DOUBLE_EQ(timer->currentTime, PERIOD) << "a fresh full period from that frame";
  EXPECT_EQ(stored().at("startTime"), rt::StoreValue(wall()));
}

TEST_F(LivesFixture, TheLastExpiryFillsTheLivesAndStopsTheClock) {
  store(4, wall() - 14 * MINUTE);
  open();
  // 60 seconds of the period are left, and the 61st frame goes past its end.
  for (int i = 0; i < 61; ++i) frame(1000);
  EXPECT_EQ(Lives::lives, 5);
  EXPECT_FALSE(timer->enableTimer);
  EXPECT_FALSE(timer->fldTimer()->visible());
  EXPECT_EQ(stored(), (rt::StoreValue::Record{{"lives", 5}, {"startTime", 0.0}}));
}

TEST_F(LivesFixture, AfterASuspendThePeriodsAreCreditedFromTheClock) {
  store(1, wall() - 1 * MINUTE);
  open();
  // One minute before opening and 40 after it make 41: two periods of 15, then 11 minutes of a
  // third, which leaves 4.
  frame(40 * 60'000);  // the app slept 40 minutes between two frames
  EXPECT_EQ(Lives::lives, 3) << "41 minutes are two periods, not one expiry";
  EXPECT_DOUBLE_EQ(timer->currentTime, 4 * MINUTE);
  frame(1);
  EXPECT_EQ(countdown(), "03:59");
  EXPECT_EQ(stored().at("lives"), rt::StoreValue(3));
}

TEST_F(LivesFixture, AClockChangeWhileRunningIsCreditedFromTheClockAndKeepsTheRecordTrue) {
  store(2, wall() - 5 * MINUTE);
  open();
  frame();
  // 5 + 31 = 36 minutes give two lives and 6 minutes of the next period, so 9 are left. The
  // tolerance of 100 ms takes up the 16 ms frames.
  clock().setWallMs(clock().wallMs() + std::int64_t(31 * MINUTE));  // the device clock set forward
  frame();
  EXPECT_EQ(Lives::lives, 4);
  const double left = timer->currentTime;
  EXPECT_NEAR(left, 15 * MINUTE - 6 * MINUTE, 100);

  // The stored start has to move back with the clock. Left alone it would lie in the future, and a
  // restart would count it as now and show 15 minutes instead of 9.
  clock().setWallMs(clock().wallMs() - std::int64_t(60 * MINUTE));  // and an hour back
  frame();
  EXPECT_EQ(Lives::lives, 4) << "setting the clock back takes nothing";
  EXPECT_NEAR(timer->currentTime, left, 100) << "the period keeps its time left";
  TearDown();
  open();
  EXPECT_EQ(Lives::lives, 4);
  EXPECT_NEAR(timer->currentTime, left, 100) << "a restart finds the same period";
}

TEST_F(LivesFixture, OnlyChangesWriteAndAFailedWriteLeavesTheOldRecordWhole) {
  open();
  // Opening on an empty folder writes a first record, which must not be counted here.
  writes = 0;
  Lives::increment();
  EXPECT_EQ(writes, 0) << "increment at 5 changes nothing";
  Lives::refill();
  EXPECT_EQ(writes, 1) << "refill at 5 still writes";
  Lives::setLives(0);
  const rt::StoreValue::Record before = stored();
  writes = 0;
  Lives::decrement();
  EXPECT_EQ(writes, 0) << "decrement at 0 changes nothing";
  failWrites = true;
  rt::DebugLog::clear();
  // The count in memory goes to 1 while the record stays at 0, so the next increment that can
  // write stores 2.
  Lives::increment();
  EXPECT_EQ(stored(), before);
  ASSERT_FALSE(rt::DebugLog::lines().empty());
  EXPECT_NE(rt::DebugLog::lines().back().find("lives: "), std::string::npos);
  failWrites = false;
  Lives::increment();
  EXPECT_EQ(stored().at("lives"), rt::StoreValue(2));
}

TEST_F(LivesFixture, TheWidgetAsksForAVideoOnlyAtZeroLives) {
  open();
  int triggered = 0;
  auto handle = timer->addEventListener(LivesTimer::BUTTON_TRIGGERED, [&](rt::Event&) { ++triggered; });
  Lives::setLives(1);
  timer->onTouchBegan();
  EXPECT_EQ(triggered, 0);
  Lives::setLives(0);
  EXPECT_TRUE(timer->button()->visible());
  timer->onTouchBegan();
  EXPECT_EQ(triggered, 1);
}

TEST(LivesClockText, MinutesAndSecondsWithLeadingZeros) {
  // Milliseconds are cut off and not rounded: 7,999 ms read as 7 seconds, not 8.
  EXPECT_EQ(LivesTimer::clockText(PERIOD - 1), "14:59");
  EXPECT_EQ(LivesTimer::clockText(7'999), "00:07");
  EXPECT_EQ(LivesTimer::clockText(0), "00:00");
}

}  // namespace
