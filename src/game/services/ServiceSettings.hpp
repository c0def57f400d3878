#pragma once
#include <string>

// The outside services' settings of the build (cmake cache variables KOVRA_*, see
// cmake/targets/runtime-services.cmake). The credentials are handed to the services and never
// written to the log.
struct ServiceSettings {
  struct AdCredentials {
    std::string appId;
    std::string appSignature;
  };
  AdCredentials adsAndroid;
  AdCredentials adsIos;
  std::string analyticsTrackingId;
  std::string attributionAppTokenAndroid;
  std::string attributionAppTokenIos;
  std::string attributionAdEventTokenAndroid;
  std::string attributionAdEventTokenIos;
  std::string probeUrl;

  // The values this build was made with.
  static const ServiceSettings& build();
};
