#include "game/services/GameServices.hpp"

#include "game/services/AdNetwork.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/AnalyticsTracker.hpp"
#include "game/services/NetworkChecker.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace {

struct Installed {
  bool made = false;
  rt::OutsideServices services;
  ServiceSettings settings;
};

Installed& installed() {
  static rt::NoDestroy<Installed> state;
  return *state;
}

}  // namespace

void GameServices::install(rt::OutsideServices services, ServiceSettings settings) {
  AdNetwork::reset();
  AdsManager::reset();
  AnalyticsTracker::reset();
  NetworkChecker::reset();
  Installed& state = installed();
  state.services = std::move(services);
  state.settings = std::move(settings);
  state.made = true;
}

rt::OutsideServices& GameServices::services() {
  if (!installed().made) install(rt::OutsideServices::desktop());
  return installed().services;
}

const ServiceSettings& GameServices::settings() {
  services();
  return installed().settings;
}
