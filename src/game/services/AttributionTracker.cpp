/*
 * Starts the attribution service and reports advert events to it, choosing the token by the
 * device's manufacturer text. The service is looked up again on each call, and nothing is sent
 * when none is installed.
 */
#include "game/services/AttributionTracker.hpp"

#include "game/services/GameServices.hpp"
#include "runtime/stage/Device.hpp"

bool AttributionTracker::androidMode() {
  // The search is case-sensitive and accepts the word anywhere in the text.
  return rt::Device::current().manufacturer.find("Android") != std::string::npos;
}

void AttributionTracker::init() {
  const ServiceSettings& settings = GameServices::settings();
  rt::AttributionService::Start start;
  start.appToken = androidMode() ? settings.attributionAppTokenAndroid : settings.attributionAppTokenIos;
  start.environment = "production";
  start.logLevel = "verbose";
  start.eventBuffering = false;
  if (auto* sdk = GameServices::services().attribution.get()) sdk->start(start);
}

void AttributionTracker::trackAdsEvent() {
  const ServiceSettings& settings = GameServices::settings();
  if (auto* sdk = GameServices::services().attribution.get())
    sdk->trackEvent(androidMode() ? settings.attributionAdEventTokenAndroid
                                  : settings.attributionAdEventTokenIos);
}
