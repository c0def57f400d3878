/*
 * Drives the ad services through a mailbox that the test delivers by hand, each deliver standing
 * for one frame. Recorder turns the callbacks into strings, so a test can compare both what was
 * reported and in which order. The FakeAdService cases cover scripted loads, showing with and
 * without a cached advert, and destruction with a report outstanding; the desktop case expects
 * silence throughout.
 */
#include <gtest/gtest.h>

#include "runtime/services/DesktopAdService.hpp"
#include "runtime/services/FakeAdService.hpp"

namespace {

using rt::AdError;
using rt::AdKind;
using Load = rt::FakeAdService::LoadOutcome;

// The handlers capture this, so a Recorder must stay at its address after listen and outlive any
// delivery that can call them.
struct Recorder {
  std::vector<std::string> events;
  void listen(rt::AdService& ads) {
    ads.onCached(AdKind::RewardedVideo, [this](const std::string& l) { events.push_back("cached " + l); });
    ads.onFailedToLoad(AdKind::RewardedVideo, [this](const std::string& l, const std::optional<AdError>& e) {
      events.push_back("failed " + l + " " + (e ? e->text() : "none"));
    });
    ads.onDisplayed(AdKind::RewardedVideo,
                    [this](const std::string& l) { events.push_back("displayed " + l); });
    ads.onCompleted([this](const std::string& l, int r) {
      events.push_back("completed " + l + " " + std::to_string(r));
    });
  }
};

TEST(FakeAdService, ScriptedLoadsAnswerAfterTheirFramesAndNeverInsideTheRequest) {
  rt::ServiceMailbox mailbox;
  rt::FakeAdService ads(mailbox);
  Recorder recorder;
  recorder.listen(ads);
  // One outcome is used up per cache call, in order. The three failures arrive with the first
  // deliver; cachedAfter(3) waits three more, so the advert is absent after the third deliver and
  // present after the fourth.
  ads.scriptLoads({Load::failed(AdError::Kind::Internal), Load::failed(std::nullopt),
                   Load::failed(AdError::Kind::NoAdFound), Load::cachedAfter(3)});
  for (int i = 0; i < 4; ++i) ads.cache(AdKind::RewardedVideo, "Default");
  EXPECT_TRUE(recorder.events.empty());
  mailbox.deliver();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"failed Default INTERNAL", "failed Default none",
                                                       "failed Default NO_AD_FOUND"}));
  mailbox.deliver();
  mailbox.deliver();
  EXPECT_FALSE(ads.hasCached(AdKind::RewardedVideo, "Default"));
  mailbox.deliver();
  EXPECT_TRUE(ads.hasCached(AdKind::RewardedVideo, "Default"));
  EXPECT_EQ(recorder.events.back(), "cached Default");
}

TEST(FakeAdService, AShownVideoIsDisplayedThenCompletedOrLeftEarly) {
  for (auto outcome :
       {rt::FakeAdService::ShowOutcome::Completed, rt::FakeAdService::ShowOutcome::LeftEarly}) {
    rt::ServiceMailbox mailbox;
    rt::FakeAdService ads(mailbox);
    ads.showOutcome = outcome;
    Recorder recorder;
    recorder.listen(ads);
    ads.cache(AdKind::RewardedVideo, "Default");
    mailbox.deliver();
    ads.show(AdKind::RewardedVideo, "Default");
    // Checked before the next deliver: show uses up the cached advert at once, not when its
    // reports arrive.
    EXPECT_FALSE(ads.hasCached(AdKind::RewardedVideo, "Default")) << "a video is shown once";
    for (int i = 0; i < 3; ++i) mailbox.deliver();
    std::vector<std::string> expected{"cached Default", "displayed Default"};
    if (outcome == rt::FakeAdService::ShowOutcome::Completed) expected.push_back("completed Default 1");
    EXPECT_EQ(recorder.events, expected);
  }
}

TEST(FakeAdService, ShowingWithoutACachedAdvertReportsNothing) {
  rt::ServiceMailbox mailbox;
  rt::FakeAdService ads(mailbox);
  Recorder recorder;
  recorder.listen(ads);
  ads.show(AdKind::RewardedVideo, "Default");
  mailbox.deliver();
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(ads.count("show rewarded video Default"), 1);
}

TEST(FakeAdService, ReportsDueAfterTheServiceIsGoneAreDropped) {
  rt::ServiceMailbox mailbox;
  bool called = false;
  {
    rt::FakeAdService ads(mailbox);
    ads.onCached(AdKind::Interstitial, [&](const std::string&) { called = true; });
    ads.cache(AdKind::Interstitial, "Default");
  }
  // The cached report was requested but not delivered before ads was destroyed, while the mailbox
  // and called live on.
  mailbox.deliver();
  EXPECT_FALSE(called);
}

TEST(DesktopAdService, HasNoAdvertsAndNeverAnswers) {
  rt::ServiceMailbox mailbox;
  rt::DesktopAdService ads(mailbox);
  Recorder recorder;
  recorder.listen(ads);
  EXPECT_EQ(ads.platform(), rt::AdService::Platform::Desktop);
  ads.start("0123456789abcdef01234567", "secret-signature");
  ads.cache(AdKind::RewardedVideo, "Default");
  ads.show(AdKind::RewardedVideo, "Default");
  mailbox.deliver();
  EXPECT_FALSE(ads.hasCached(AdKind::RewardedVideo, "Default"));
  EXPECT_TRUE(recorder.events.empty());
  // The empty event list covers one deliver only; this also rules out a letter held back for a
  // later one.
  EXPECT_EQ(mailbox.pending(), 0u);
}

}  // namespace
