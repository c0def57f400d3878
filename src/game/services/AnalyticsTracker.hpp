#pragma once
#include <cstdint>
#include <string>

namespace rt {
class AnalyticsService;
}

// Page views and events for the web-analytics service; silent until init().
class AnalyticsTracker {
 public:
  AnalyticsTracker() = delete;

  static void init();
  static void trackView(const std::string& screenName);
  static void trackEvent(const std::string& category, const std::string& action);
  // The page of a level that has just started: "game_level_7".
  static std::string levelPage(std::uint32_t levelNumber);

  static void reset();

 private:
  static rt::AnalyticsService* tracker_;
};
