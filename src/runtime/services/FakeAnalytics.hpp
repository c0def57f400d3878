#pragma once
#include <string>
#include <vector>

#include "runtime/services/AnalyticsService.hpp"

namespace rt {

// A tracker for tests: keeps what it was asked to send.
class FakeAnalytics final : public AnalyticsService {
 public:
  void start(const std::string& trackingId) override { starts.push_back(trackingId); }
  void trackView(const std::string& screenName) override { views.push_back(screenName); }
  void trackEvent(const std::string& category, const std::string& action) override {
    events.push_back(category + " " + action);
  }
  std::vector<std::string> starts;
  std::vector<std::string> views;
  std::vector<std::string> events;
};

}  // namespace rt
