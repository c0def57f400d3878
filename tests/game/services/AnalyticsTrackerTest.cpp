/*
 * Checks what reaches the analytics and attribution fakes once the services are started. Page
 * views made before startUp are dropped, and later ones arrive in call order. Attribution picks
 * its tokens from the device's manufacturer, so that must be set before init.
 */
#include "game/services/AnalyticsTracker.hpp"
#include "game/services/AttributionTracker.hpp"
#include "game/support/ServicesFixture.hpp"

namespace {

using AnalyticsTrackerTest = ServicesFixture;

TEST_F(AnalyticsTrackerTest, PagesAreReportedInTheirOrderAndNothingBeforeInit) {
  AnalyticsTracker::trackView("too_early");
  AnalyticsTracker::trackEvent("too", "early");
  GameServices::startUp();
  EXPECT_EQ(analytics->starts, (std::vector<std::string>{"UA-12345678-01"}));
  EXPECT_EQ(attribution->starts.size(), 1u);
  EXPECT_EQ(monitor->starts, 1) << "the probe runs while the art is baked";
  AnalyticsTracker::trackView("game_menu");
  AnalyticsTracker::trackView(AnalyticsTracker::levelPage(7));
  AnalyticsTracker::trackView(AnalyticsTracker::levelPage(10));
  // The first page comes from startUp itself, and "too_early" is missing because it was not kept
  // for later.
  EXPECT_EQ(analytics->views,
            (std::vector<std::string>{"game_started", "game_menu", "game_level_7", "game_level_10"}));
  EXPECT_TRUE(analytics->events.empty());
}

TEST_F(AnalyticsTrackerTest, AttributionStartsWithThePlatformsTokenAndReportsAdvertRequests) {
  // The manufacturer decides the token pair: the Android name selects the Android pair, and the
  // desktop name falls to the other one.
  for (auto [manufacturer, appToken, eventToken] : {std::tuple{"Android SDL", "androidtoken", "adandr"},
                                                    std::tuple{"Desktop Linux", "iostoken0000", "adios1"}}) {
    // Fresh fakes for each round keep the counts of starts and events at one.
    SetUp();
    rt::Device::current().manufacturer = manufacturer;
    AttributionTracker::init();
    AttributionTracker::trackAdsEvent();
    ASSERT_EQ(attribution->starts.size(), 1u);
    EXPECT_EQ(attribution->starts[0].appToken, appToken);
    EXPECT_EQ(attribution->starts[0].environment, "production");
    EXPECT_EQ(attribution->starts[0].logLevel, "verbose");
    EXPECT_FALSE(attribution->starts[0].eventBuffering);
    EXPECT_EQ(attribution->events, (std::vector<std::string>{eventToken}));
  }
}

}  // namespace
