#pragma once
#include "runtime/services/AttributionService.hpp"

namespace rt {

// The desktop's attribution service: sends nothing anywhere; a debug line per call, without
// the tokens.
class DesktopAttribution final : public AttributionService {
 public:
  void start(const Start& settings) override;
  void trackEvent(const std::string& eventToken) override;
};

}  // namespace rt
