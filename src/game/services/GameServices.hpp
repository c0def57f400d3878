#pragma once
#include "game/services/ServiceSettings.hpp"
#include "runtime/services/OutsideServices.hpp"

// The outside services the app's wrappers (AdNetwork, AdsManager, AnalyticsTracker,
// AttributionTracker, NetworkChecker) talk to, with the build's settings. Start-up installs
// them once (the desktop's unless told otherwise); tests install fakes. Installing puts every
// wrapper back to its state at the start of a run and delivers the main mailbox at the start of
// every frame of the app's stage.
class GameServices {
 public:
  GameServices() = delete;

  static void install(rt::OutsideServices services, ServiceSettings settings = ServiceSettings::build());
  // The installed services; the desktop's when nothing was installed.
  static rt::OutsideServices& services();
  static const ServiceSettings& settings();

  // The start-up's services, in their order: the connectivity probe, the attribution service,
  // the analytics tracker and the page "game_started". The advert service starts later, once
  // the art is baked (AdNetwork::init()).
  static void startUp();
};
