/*
 * Starts the advert service on demand and passes show and cache requests on to it. init goes ahead
 * only if NetworkChecker has reported a connection; otherwise it restarts the probe and returns,
 * and a later call has to try again. A show request made before the start is used up by init and
 * displays nothing, even if the start succeeds.
 */
#include "game/services/AdNetwork.hpp"

#include "game/services/GameServices.hpp"
#include "game/services/NetworkChecker.hpp"
#include "runtime/lang/DebugLog.hpp"

bool AdNetwork::initalized = false;
rt::AdService* AdNetwork::instance = nullptr;

namespace {

// Writes "?" when the service gave no error details.
void trace(const char* prefix, const std::optional<rt::AdError>& error) {
  rt::DebugLog::write(std::string(prefix) + (error ? error->text() : "?"));
}

}  // namespace

void AdNetwork::init() {
  if (!NetworkChecker::hasConnection) {
    NetworkChecker::check();
    return;
  }
  instance = GameServices::services().ads.get();
  const ServiceSettings& settings = GameServices::settings();
  using Platform = rt::AdService::Platform;
  // On any other platform start is not called, but the caching, options and callbacks below are
  // still set up.
  if (instance->platform() == Platform::Android)
    instance->start(settings.adsAndroid.appId, settings.adsAndroid.appSignature);
  else if (instance->platform() == Platform::Ios)
    instance->start(settings.adsIos.appId, settings.adsIos.appSignature);
  instance->cache(rt::AdKind::RewardedVideo, location);
  instance->cache(rt::AdKind::MoreApps, location);
  instance->cache(rt::AdKind::Interstitial, location);
  instance->setOption(rt::AdService::Option::LoadingViewForMoreApps, true);
  instance->setOption(rt::AdService::Option::ConfirmClicks, true);
  instance->setOption(rt::AdService::Option::AutoCache, true);
  instance->onFailedToLoad(rt::AdKind::MoreApps, failMoreApps);
  instance->onFailedToLoad(rt::AdKind::Interstitial, failInterstitial);
  instance->onFailedToLoad(rt::AdKind::RewardedVideo, failVideo);
  initalized = true;
}

void AdNetwork::show(const char* name, rt::AdKind kind) {
  rt::DebugLog::write(name);
  if (!initalized) {
    init();
    return;
  }
  instance->show(kind, location);
}

void AdNetwork::showBanner() { show("showBanner", rt::AdKind::Interstitial); }
void AdNetwork::showMoreApps() { show("showMoreApps", rt::AdKind::MoreApps); }
void AdNetwork::showVideoAds() { show("showVideoAds", rt::AdKind::RewardedVideo); }

// Tests the pointer, so the answer before init has taken the service is simply false.
bool AdNetwork::hasVideoAds() { return instance && instance->hasCached(rt::AdKind::RewardedVideo, location); }

void AdNetwork::cacheVideoAds() {
  if (instance) instance->cache(rt::AdKind::RewardedVideo, location);
}

void AdNetwork::failVideo(const std::string&, const std::optional<rt::AdError>& error) {
  trace("VIDEO_FAIL: ", error);
}
void AdNetwork::failMoreApps(const std::string&, const std::optional<rt::AdError>& error) {
  trace("MOREAPPS_FAIL: ", error);
}
void AdNetwork::failInterstitial(const std::string&, const std::optional<rt::AdError>& error) {
  trace("BANNER_FAIL: ", error);
}

// The pointer is borrowed from the installed services, so GameServices::install calls this before
// replacing them.
void AdNetwork::reset() {
  initalized = false;
  instance = nullptr;
}
