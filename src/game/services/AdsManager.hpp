#pragma once
#include <cstdint>

// The advert policy: an interstitial after every third completed level of a run, the
// more-games page on request; each such request is reported to the attribution service.
class AdsManager {
 public:
  AdsManager() = delete;

  static constexpr std::int32_t LEVELS_FOR_ADS = 3;
  static std::int32_t levelCounter;

  static void levelCompleted();
  static void showMoreGames();
  static void gotoNewsPage() {}
  static void gotoSocialPage() {}

  static void reset() { levelCounter = 0; }
};
