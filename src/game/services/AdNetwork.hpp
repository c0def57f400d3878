#pragma once
#include <optional>
#include <string>

#include "runtime/services/AdService.hpp"

// The app's wrapper of the advert service: starts it only with a connection, caches and shows
// adverts for the one location "Default".
class AdNetwork {
 public:
  AdNetwork() = delete;

  static inline const std::string location = "Default";
  // The service was started; never cleared during a run.
  static bool initalized;
  // The service, taken when it is started; null before.
  static rt::AdService* instance;

  // Starts the service when there is a connection, else restarts the connectivity probe.
  static void init();
  static void showBanner();
  static void showMoreApps();
  static void showVideoAds();
  // These two need a started service.
  static bool hasVideoAds();
  static void cacheVideoAds();

  static void failVideo(const std::string& location, const std::optional<rt::AdError>& error);
  static void failMoreApps(const std::string& location, const std::optional<rt::AdError>& error);
  static void failInterstitial(const std::string& location, const std::optional<rt::AdError>& error);

  static void reset();

 private:
  static void show(const char* name, rt::AdKind kind);
};
