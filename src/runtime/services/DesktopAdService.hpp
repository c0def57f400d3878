#pragma once
#include "runtime/services/AdService.hpp"

namespace rt {

// The advert service of a desktop: there is no advert network. It reports the desktop platform,
// writes each request to the debug log (never the credentials) and never has an advert.
class DesktopAdService final : public AdService {
 public:
  using AdService::AdService;

  Platform platform() const override { return Platform::Desktop; }
  void start(const std::string& appId, const std::string& appSignature) override;
  void setOption(Option option, bool on) override;
  void cache(AdKind kind, const std::string& location) override;
  bool hasCached(AdKind, const std::string&) const override { return false; }
  void show(AdKind kind, const std::string& location) override;
};

}  // namespace rt
