#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/services/AdService.hpp"
#include "runtime/services/AnalyticsService.hpp"
#include "runtime/services/AttributionService.hpp"
#include "runtime/services/ServiceMailbox.hpp"
#include "runtime/services/UrlMonitor.hpp"

namespace rt {

// The outside services of one run of the app. The app takes them at start-up and keeps them
// for the whole run. `makeUrlMonitor` makes the connectivity monitor for an address when it
// is first needed.
struct OutsideServices {
  std::unique_ptr<AdService> ads;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<AttributionService> attribution;
  std::function<std::unique_ptr<UrlMonitor>(const std::string& url)> makeUrlMonitor;

  // What a desktop has: no advert network, trackers that send nothing, and a real HTTP probe.
  static OutsideServices desktop(ServiceMailbox& mailbox = ServiceMailbox::main());
};

}  // namespace rt
