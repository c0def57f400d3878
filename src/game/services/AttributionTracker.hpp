#pragma once

// The install-attribution service: started once, then one event per advert request.
class AttributionTracker {
 public:
  AttributionTracker() = delete;

  // The device is an Android one (its manufacturer text says so); anything else counts as iOS.
  static bool androidMode();
  static void init();
  static void trackAdsEvent();
};
