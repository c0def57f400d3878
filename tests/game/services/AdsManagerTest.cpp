/*
 * Checks when finished levels and menu requests turn into adverts and attribution events. Both are
 * counted in the fakes, and the static levelCounter carries the progress from one completed level
 * to the next. A request made before the service has started is spent on starting it, yet its
 * attribution event is still sent.
 */
#include "game/services/AdNetwork.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/NetworkChecker.hpp"
#include "game/support/ServicesFixture.hpp"

namespace {

using AdsManagerTest = ServicesFixture;

TEST_F(AdsManagerTest, EveryThirdCompletedLevelRequestsOneInterstitialAndOneAttributionEvent) {
  NetworkChecker::check();
  report(true);
  AdNetwork::init();
  const int before = ads->count("show interstitial");
  for (int level = 1; level <= 6; ++level) {
    AdsManager::levelCompleted();
    // Integer division gives the running total: 0, 0, 1, 1, 1, 2 for levels 1 to 6, while the
    // counter goes 1, 2, 0, 1, 2, 0.
    const int expected = level / 3;
    EXPECT_EQ(ads->count("show interstitial Default") - before, expected) << "level " << level;
    EXPECT_EQ(static_cast<int>(attribution->events.size()), expected) << "level " << level;
    EXPECT_EQ(AdsManager::levelCounter, level % 3);
  }
  EXPECT_EQ(attribution->events.front(), "adandr");
}

TEST_F(AdsManagerTest, OfflineAtStartTheThirdLevelStartsTheServiceAndTheSixthShows) {
  NetworkChecker::check();
  AdNetwork::init();
  EXPECT_FALSE(AdNetwork::initalized);
  EXPECT_EQ(monitor->starts, 2) << "an offline start restarts the probe";
  report(true);
  for (int level = 1; level <= 3; ++level) AdsManager::levelCompleted();
  EXPECT_TRUE(AdNetwork::initalized);
  // The third level found a connection and started the service, so its interstitial is not shown;
  // the sixth level brings the first one.
  EXPECT_EQ(ads->count("show"), 0);
  EXPECT_EQ(attribution->events.size(), 1u);
  EXPECT_EQ(AdsManager::levelCounter, 0);
  for (int level = 4; level <= 6; ++level) AdsManager::levelCompleted();
  EXPECT_EQ(ads->count("show interstitial Default"), 1);
  EXPECT_EQ(attribution->events.size(), 2u);
}

TEST_F(AdsManagerTest, MoreGamesBeforeTheServiceStartedStartsItThenShowsAndReportsBoth) {
  NetworkChecker::check();
  report(true);
  AdsManager::showMoreGames();
  EXPECT_TRUE(AdNetwork::initalized);
  EXPECT_EQ(ads->count("show"), 0);
  AdsManager::showMoreGames();
  EXPECT_EQ(ads->count("show more apps Default"), 1);
  EXPECT_EQ(attribution->events.size(), 2u);
  AdsManager::gotoNewsPage();
  AdsManager::gotoSocialPage();
  // The five calls are one start, three caches and the one show.
  EXPECT_EQ(ads->calls.size(), 5u) << "the news and social pages do nothing";
}

}  // namespace
