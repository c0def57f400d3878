/*
 * Creates one URL monitor on demand and copies its reports into hasConnection. A good report stops
 * the monitor, so a later loss goes unseen until check starts it again.
 */
#include "game/services/NetworkChecker.hpp"

#include "game/services/GameServices.hpp"

bool NetworkChecker::hasConnection = false;

namespace {
std::unique_ptr<rt::UrlMonitor> monitor;
}  // namespace

void NetworkChecker::check() {
  if (!monitor) {
    monitor = GameServices::services().makeUrlMonitor(GameServices::settings().probeUrl);
    monitor->setStatusListener([](bool available) { statusChanged(available); });
  }
  monitor->start();
}

void NetworkChecker::statusChanged(bool available) {
  hasConnection = available;
  if (hasConnection && monitor) monitor->stop();
}

rt::UrlMonitor* NetworkChecker::urlCheck() noexcept { return monitor.get(); }

void NetworkChecker::reset() {
  monitor.reset();
  hasConnection = false;
}
