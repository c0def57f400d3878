/*
 * Checks when posted letters run: not inside post, but in a later deliver, called directly or
 * through the frame hub's tick once attached.
 */
#include <gtest/gtest.h>

#include <thread>

#include "runtime/services/ServiceMailbox.hpp"

namespace {

TEST(ServiceMailbox, DeliversBetweenFramesBeforeTheFramesOwnWork) {
  rt::FrameHub frames;
  rt::ServiceMailbox mailbox;
  std::vector<std::string> order;
  // Added before the mailbox is attached, yet the letter must run first, so order of registration
  // does not decide.
  frames.add("game", [&] { order.push_back("game"); });
  mailbox.attach(frames);
  mailbox.post([&] { order.push_back("letter"); });
  EXPECT_TRUE(order.empty()) << "nothing runs inside post";
  frames.tick();
  EXPECT_EQ(order, (std::vector<std::string>{"letter", "game"}));
  mailbox.detach();
  mailbox.post([&] { order.push_back("late"); });
  frames.tick();
  EXPECT_EQ(order.back(), "game");
  EXPECT_EQ(mailbox.pending(), 1u);
}

TEST(ServiceMailbox, ALetterPostedDuringDeliveryOrHeldBackWaitsItsTurn) {
  rt::ServiceMailbox mailbox;
  std::vector<int> seen;
  mailbox.post([&] {
    seen.push_back(1);
    mailbox.post([&] { seen.push_back(2); });
  });
  // Held back for two deliveries: the first runs 1, the second runs 2, posted meanwhile, and the
  // third runs 3.
  mailbox.post([&] { seen.push_back(3); }, 2);
  EXPECT_EQ(mailbox.deliver(), 1);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  mailbox.deliver();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  mailbox.deliver();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(ServiceMailbox, TakesLettersFromOtherThreads) {
  rt::ServiceMailbox mailbox;
  int count = 0;
  std::thread a([&] {
    for (int i = 0; i < 500; ++i) mailbox.post([&] { ++count; });
  });
  std::thread b([&] {
    for (int i = 0; i < 500; ++i) mailbox.post([&] { ++count; });
  });
  // Both joins come before deliver, so the plain int count is changed by this thread alone.
  a.join();
  b.join();
  mailbox.deliver();
  EXPECT_EQ(count, 1000);
}

}  // namespace
