#pragma once
#include "runtime/services/AnalyticsService.hpp"

namespace rt {

// The desktop's tracker: sends nothing anywhere; one debug line per call.
class DesktopAnalytics final : public AnalyticsService {
 public:
  void start(const std::string& trackingId) override;
  void trackView(const std::string& screenName) override;
  void trackEvent(const std::string& category, const std::string& action) override;
};

}  // namespace rt
