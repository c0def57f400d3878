#pragma once
#include <memory>

#include "runtime/services/UrlMonitor.hpp"

// Whether the internet can be reached: the connectivity monitor probes the build's probe page;
// `hasConnection` is the last availability it reported (false until the first report).
class NetworkChecker {
 public:
  NetworkChecker() = delete;

  static bool hasConnection;

  // Makes the monitor on the first call; every call (re)starts it.
  static void check();
  // The monitor's report: once a connection is found the monitor stops.
  static void statusChanged(bool available);
  static rt::UrlMonitor* urlCheck() noexcept;

  // A fresh run: no report, no monitor.
  static void reset();
};
