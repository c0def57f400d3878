#pragma once
#include <string>

namespace rt {

// A web-analytics tracker: page views and events of the app, sent under the app's property id.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Sends its own hits (no bridge to a hosting page), without visual debugging.
  virtual void start(const std::string& trackingId) = 0;
  virtual void trackView(const std::string& screenName) = 0;
  virtual void trackEvent(const std::string& category, const std::string& action) = 0;
};

}  // namespace rt
