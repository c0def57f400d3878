/*
 * Turns completed levels and menu requests into AdNetwork calls, each followed by an attribution
 * event whether or not an advert could be shown.
 */
#include "game/services/AdsManager.hpp"

#include "game/services/AdNetwork.hpp"
#include "game/services/AttributionTracker.hpp"

std::int32_t AdsManager::levelCounter = 0;

void AdsManager::levelCompleted() {
  ++levelCounter;
  if (levelCounter < LEVELS_FOR_ADS) return;
  AdNetwork::showBanner();
  AttributionTracker::trackAdsEvent();
  levelCounter = 0;
}

void AdsManager::showMoreGames() {
  AdNetwork::showMoreApps();
  AttributionTracker::trackAdsEvent();
}
