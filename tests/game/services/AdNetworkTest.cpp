/*
 * Checks the advert wrapper against a fake service that records each call as text. Starting
 * depends on a reported connection, so a test that wants a started service runs the network check,
 * reports true and then calls init. Without that report, show and cache requests leave the call
 * list empty.
 */
#include "game/services/AdNetwork.hpp"
#include "game/services/NetworkChecker.hpp"
#include "game/support/ServicesFixture.hpp"

namespace {

using AdNetworkTest = ServicesFixture;

TEST_F(AdNetworkTest, StartsWithThePlatformsCredentialsAndCachesEveryKind) {
  // A null start means that no start call is expected, though the caches are still requested and
  // the wrapper still counts as started.
  const std::pair<rt::AdService::Platform, const char*> cases[] = {
      {rt::AdService::Platform::Android, "start aaaaaaaaaaaaaaaaaaaaaaaa android-signature"},
      {rt::AdService::Platform::Ios, "start bbbbbbbbbbbbbbbbbbbbbbbb ios-signature"},
      {rt::AdService::Platform::Desktop, nullptr},
  };
  for (auto [platform, start] : cases) {
    // The runner has already called SetUp once; calling it again gives each platform fresh fakes
    // and an empty call list.
    SetUp();
    ads->setPlatform(platform);
    NetworkChecker::check();
    report(true);
    AdNetwork::init();
    std::vector<std::string> expected;
    if (start) expected.push_back(start);
    for (const char* kind : {"rewarded video", "more apps", "interstitial"})
      expected.push_back(std::string("cache ") + kind + " Default");
    EXPECT_EQ(ads->calls, expected);
    EXPECT_TRUE(AdNetwork::initalized);
    EXPECT_EQ(AdNetwork::instance, ads);
    EXPECT_EQ(ads->options.size(), 3u);
    for (auto [option, on] : ads->options) EXPECT_TRUE(on);
    for (const auto& line : rt::DebugLog::lines()) {
      EXPECT_EQ(line.find("aaaaaaaa"), std::string::npos) << "credentials are never logged";
      EXPECT_EQ(line.find("signature"), std::string::npos) << "credentials are never logged";
    }
  }
}

TEST_F(AdNetworkTest, LoadFailuresOnlyWriteATrace) {
  NetworkChecker::check();
  report(true);
  // The outcomes are used up in the order init caches: rewarded video, more apps, interstitial. A
  // failure without a kind is traced as a question mark.
  ads->scriptLoads({rt::FakeAdService::LoadOutcome::failed(rt::AdError::Kind::NoAdFound),
                    rt::FakeAdService::LoadOutcome::failed(std::nullopt),
                    rt::FakeAdService::LoadOutcome::failed(rt::AdError::Kind::Internal)});
  AdNetwork::init();
  // The load results are looked for after a frame has run, not straight after init.
  frames(1);
  const auto& lines = rt::DebugLog::lines();
  for (const char* expected : {"VIDEO_FAIL: NO_AD_FOUND", "MOREAPPS_FAIL: ?", "BANNER_FAIL: INTERNAL"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  EXPECT_FALSE(AdNetwork::hasVideoAds());
}

TEST_F(AdNetworkTest, ShowRequestsBeforeAStartOnlyTryToStart) {
  AdNetwork::showVideoAds();
  EXPECT_FALSE(AdNetwork::initalized);
  EXPECT_TRUE(ads->calls.empty());
  EXPECT_FALSE(AdNetwork::hasVideoAds()) << "a service that is not started has nothing";
  AdNetwork::cacheVideoAds();
  EXPECT_TRUE(ads->calls.empty());
}

}  // namespace
