/*
 * Checks the order in which a frame hub runs its handlers, what happens when one throws, and how
 * many frames fall due as time passes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/lang/DebugLog.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace {

TEST(FrameHub, FixedOrderAndChangesDuringAFrame) {
  rt::FrameHub hub;
  std::string log;
  rt::FrameHandle late;
  hub.add("first", [&] { log += "f"; });
  rt::FrameHandle remover = hub.add("remover", [&] {
    log += "r";
    late.remove();
    hub.add("added", [&] { log += "+"; });
  });
  late = hub.add("late", [&] { log += "l"; });
  hub.add(
      "tweener", [&] { log += "T"; }, rt::FramePriority::Tweener);
  hub.tick();
  // The tweener runs first although it was added last. "late" is removed before its turn, and
  // "added" has to wait for the next frame.
  EXPECT_EQ(log, "Tfr");
  remover.remove();
  log.clear();
  hub.tick();
  EXPECT_EQ(log, "Tf+");
  EXPECT_EQ(hub.frameCount(), 2u);
}

TEST(FrameHub, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
  rt::DebugLog::setEcho(false);
  rt::DebugLog::clear();
  rt::FrameHub hub;
  int after = 0;
  hub.add("broken", [] { throw std::runtime_error("boom"); });
  hub.add("after", [&] { ++after; });
  hub.tick();
  // The handler behind the broken one still runs in the same frame.
  EXPECT_EQ(after, 1);
  ASSERT_FALSE(rt::DebugLog::lines().empty());
  EXPECT_NE(rt::DebugLog::lines().back().find("\"broken\""), std::string::npos);
  EXPECT_NE(rt::DebugLog::lines().back().find("boom"), std::string::npos);
  rt::DebugLog::setEcho(true);
}

TEST(FrameHub, AdvanceRunsDueFramesFromTheInjectedClock) {
  rt::FrameHub hub;
  auto clock = std::make_shared<rt::ManualClock>(1000);
  hub.setClock(clock);
  int frames = 0;
  hub.add("count", [&] { ++frames; });
  // 16 ms is short of a frame, but it is kept: the next single millisecond makes one due.
  clock->advance(16);
  EXPECT_EQ(hub.advance(), 0);
  clock->advance(1);  // 17 ms: one frame of 16.67 ms is due
  EXPECT_EQ(hub.advance(), 1);
  clock->advance(1000);  // a stall replays at most a few frames
  EXPECT_EQ(hub.advance(), rt::FrameHub::kMaxCatchUpFrames);
  EXPECT_EQ(frames, 1 + rt::FrameHub::kMaxCatchUpFrames);
  // 1000 + 16 + 1 + 1000: the cap on replayed frames does not hold back the clock.
  EXPECT_EQ(hub.clock().nowMs(), 2017);
}

}  // namespace
