#pragma once
#include <string>
#include <vector>

#include "runtime/services/AttributionService.hpp"

namespace rt {

// An attribution service for tests: keeps its start settings and the event tokens.
class FakeAttribution final : public AttributionService {
 public:
  void start(const Start& settings) override { starts.push_back(settings); }
  void trackEvent(const std::string& eventToken) override { events.push_back(eventToken); }
  std::vector<Start> starts;
  std::vector<std::string> events;
};

}  // namespace rt
