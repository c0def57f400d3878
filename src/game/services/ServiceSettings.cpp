/*
 * Builds the settings once, on first use, from the KOVRA_* macros. The values follow the order of
 * the struct's members, and as all are strings a swapped pair would still compile.
 */
#include "game/services/ServiceSettings.hpp"

#ifndef KOVRA_ADS_ANDROID_APP_ID
#error "the services' build settings are missing"
#endif

const ServiceSettings& ServiceSettings::build() {
  static const ServiceSettings settings{
      {KOVRA_ADS_ANDROID_APP_ID, KOVRA_ADS_ANDROID_APP_SIGNATURE},
      {KOVRA_ADS_IOS_APP_ID, KOVRA_ADS_IOS_APP_SIGNATURE},
      KOVRA_ANALYTICS_TRACKING_ID,
      KOVRA_ATTRIBUTION_APP_TOKEN_ANDROID,
      KOVRA_ATTRIBUTION_APP_TOKEN_IOS,
      KOVRA_ATTRIBUTION_AD_EVENT_TOKEN_ANDROID,
      KOVRA_ATTRIBUTION_AD_EVENT_TOKEN_IOS,
      KOVRA_CONNECTIVITY_PROBE_URL,
  };
  return settings;
}
