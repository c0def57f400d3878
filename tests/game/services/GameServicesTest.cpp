/*
 * Checks that installing the services resets their static state and connects the mailbox to the
 * frame hub, so that a posted call runs on the next tick.
 */
#include <gtest/gtest.h>

#include "game/services/AdNetwork.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/GameServices.hpp"
#include "game/services/NetworkChecker.hpp"

namespace {

TEST(GameServices, InstallingStartsARunAfreshAndDeliversTheMailboxEveryFrame) {
  // Values left as if by an earlier run, so the reset has something to undo.
  AdsManager::levelCounter = 2;
  NetworkChecker::hasConnection = true;
  GameServices::install(rt::OutsideServices::desktop());
  EXPECT_EQ(AdsManager::levelCounter, 0);
  EXPECT_FALSE(NetworkChecker::hasConnection);
  EXPECT_FALSE(AdNetwork::initalized);
  bool delivered = false;
  rt::ServiceMailbox::main().post([&] { delivered = true; });
  rt::FrameHub::main().tick();
  EXPECT_TRUE(delivered);
}

}  // namespace
