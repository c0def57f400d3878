/*
 * Fills the menus' service table with lambdas, so the work is done when a menu calls one.
 */
#include "game/services/GameMenuServices.hpp"

#include <memory>

#include "game/lives/LivesTimer.hpp"
#include "game/services/AdsManager.hpp"
#include "game/video/VideoWindow.hpp"

MenuServices GameMenuServices::make(const std::string& assetsFolder, rt::RecordFolder* saves) {
  MenuServices services;
  services.livesEmpty = [] { return Lives::isEmpty(); };
  services.showMoreGames = [] { AdsManager::showMoreGames(); };
  services.gotoNewsPage = [] { AdsManager::gotoNewsPage(); };
  services.gotoSocialPage = [] { AdsManager::gotoSocialPage(); };
  // Captures the bare pointer: a folder that is not null must outlive these services.
  services.makeLivesTimer = [saves] { return std::unique_ptr<KP_View>(std::make_unique<LivesTimer>(saves)); };
  // Copies the path, as the lambda can outlive the caller's string.
  services.makeVideoWindow = [assetsFolder] {
    return std::unique_ptr<KP_Window>(std::make_unique<VideoWindow>(assetsFolder));
  };
  return services;
}
