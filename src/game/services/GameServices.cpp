/*
 * Holds one shared set of outside services and settings, put in place by install or, failing that,
 * by the first request for them. The wrappers fetch their service from here, so this state has to
 * be replaced together with theirs.
 */
#include "game/services/GameServices.hpp"

#include "game/services/AdNetwork.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/AnalyticsTracker.hpp"
#include "game/services/AttributionTracker.hpp"
#include "game/services/NetworkChecker.hpp"
#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/stage/Stage.hpp"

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
  // The wrappers drop their borrowed pointers and the monitor before the old services are
  // replaced.
  AdNetwork::reset();
  AdsManager::reset();
  AnalyticsTracker::reset();
  NetworkChecker::reset();
  Installed& state = installed();
  state.services = std::move(services);
  state.settings = std::move(settings);
  state.made = true;
  // The services' callbacks arrive between frames of the app's stage.
  rt::ServiceMailbox::main().attach(KP_GlobalConstants::STAGE ? KP_GlobalConstants::STAGE->frames()
                                                              : rt::FrameHub::main());
}

rt::OutsideServices& GameServices::services() {
  // install sets `made`, so this default is installed at most once.
  if (!installed().made) install(rt::OutsideServices::desktop());
  return installed().services;
}

const ServiceSettings& GameServices::settings() {
  // Called for its side effect: it installs the defaults if nothing has been installed.
  services();
  return installed().settings;
}

void GameServices::startUp() {
  NetworkChecker::check();
  AttributionTracker::init();
  // Must come before trackView, which drops the page while the tracker is null.
  AnalyticsTracker::init();
  AnalyticsTracker::trackView("game_started");
}
