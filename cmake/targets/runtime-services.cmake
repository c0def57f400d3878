# The outside services (runtime/services): advert, analytics and attribution services with their
# desktop and test stand-ins, and the connectivity monitor, which probes over HTTP with libcurl.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(Threads REQUIRED)
kovra_library(rt_services DIR runtime/services DEPS rt_lang rt_stage)
target_link_libraries(rt_services PRIVATE PkgConfig::CURL Threads::Threads)
kovra_tests(test_runtime_services DIR runtime/services DEPS rt_services)
# The game reaches the services through its wrappers. Their credentials and the probed address
# are settings of the build, given by each service for the app; empty ones leave that service
# unidentified (a desktop uses none of them).
set(KOVRA_ADS_ANDROID_APP_ID "" CACHE STRING "Advert service: Android app id (24 hex digits)")
set(KOVRA_ADS_ANDROID_APP_SIGNATURE "" CACHE STRING "Advert service: Android app signature (40 hex digits)")
set(KOVRA_ADS_IOS_APP_ID "" CACHE STRING "Advert service: iOS app id (24 hex digits)")
set(KOVRA_ADS_IOS_APP_SIGNATURE "" CACHE STRING "Advert service: iOS app signature (40 hex digits)")
set(KOVRA_ANALYTICS_TRACKING_ID "" CACHE STRING "Analytics property id")
set(KOVRA_ATTRIBUTION_APP_TOKEN_ANDROID "" CACHE STRING "Attribution: Android app token")
set(KOVRA_ATTRIBUTION_APP_TOKEN_IOS "" CACHE STRING "Attribution: iOS app token")
set(KOVRA_ATTRIBUTION_AD_EVENT_TOKEN_ANDROID "" CACHE STRING "Attribution: Android advert event token")
set(KOVRA_ATTRIBUTION_AD_EVENT_TOKEN_IOS "" CACHE STRING "Attribution: iOS advert event token")
set(KOVRA_CONNECTIVITY_PROBE_URL "http://example.com/" CACHE STRING "Page the connectivity monitor probes")
if(TARGET brakmoor_game)
  target_link_libraries(brakmoor_game PUBLIC rt_services)
  set(kovra_service_settings "")
  foreach(setting KOVRA_ADS_ANDROID_APP_ID KOVRA_ADS_ANDROID_APP_SIGNATURE KOVRA_ADS_IOS_APP_ID
                  KOVRA_ADS_IOS_APP_SIGNATURE KOVRA_ANALYTICS_TRACKING_ID KOVRA_ATTRIBUTION_APP_TOKEN_ANDROID
                  KOVRA_ATTRIBUTION_APP_TOKEN_IOS KOVRA_ATTRIBUTION_AD_EVENT_TOKEN_ANDROID
                  KOVRA_ATTRIBUTION_AD_EVENT_TOKEN_IOS KOVRA_CONNECTIVITY_PROBE_URL)
    list(APPEND kovra_service_settings "${setting}=\"${${setting}}\"")
  endforeach()
  set_source_files_properties(${KOVRA_ROOT}/src/game/services/ServiceSettings.cpp
                              TARGET_DIRECTORY brakmoor_game PROPERTIES COMPILE_DEFINITIONS "${kovra_service_settings}")
endif()
