/*
 * Forwards views and events through a pointer borrowed from the installed services. It is null
 * before init, after reset or when no analytics service is installed, and calls are then dropped
 * without an error.
 */
#include "game/services/AnalyticsTracker.hpp"

#include "game/services/GameServices.hpp"

rt::AnalyticsService* AnalyticsTracker::tracker_ = nullptr;

void AnalyticsTracker::init() {
  tracker_ = GameServices::services().analytics.get();
  if (tracker_) tracker_->start(GameServices::settings().analyticsTrackingId);
}

void AnalyticsTracker::trackView(const std::string& screenName) {
  if (tracker_) tracker_->trackView(screenName);
}

void AnalyticsTracker::trackEvent(const std::string& category, const std::string& action) {
  if (tracker_) tracker_->trackEvent(category, action);
}

std::string AnalyticsTracker::levelPage(std::uint32_t levelNumber) {
  return "game_level_" + std::to_string(levelNumber);
}

void AnalyticsTracker::reset() { tracker_ = nullptr; }
