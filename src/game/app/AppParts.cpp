#include "game/app/AppParts.hpp"

#include "game/Core.hpp"
#include "game/app/Settings.hpp"
#include "game/assets/Animations.hpp"
#include "game/assets/ArtClasses.hpp"
#include "game/assets/GpuAssetLoader.hpp"
#include "game/assets/Sounds.hpp"
#include "game/controls/GameController.hpp"
#include "game/gameplay/Game.hpp"
#include "game/gameplay/MapOptions.hpp"
#include "game/gameplay/PhysicOptions.hpp"
#include "game/lives/Lives.hpp"
#include "game/lives/LivesTimer.hpp"
#include "game/objects/Hero.hpp"
#include "game/objects/Powerup.hpp"
#include "game/services/AdsManager.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "runtime/art/ArtLibrary.hpp"

// The game's parts. The touch arrows and jump button are not built yet: their slots stay
// empty. The pause button is the menus' own.
AppParts AppParts::game() {
  AppParts parts;
  parts.registerArtClasses = [] {
    KP_BmdAssets::setDomain([](std::string_view name) -> std::optional<const rt::ClassInfo*> {
      if (!rt::ArtLibrary::main().has(name)) return std::nullopt;
      return &ArtClasses::byName(name);
    });
  };
  parts.parseAnimations = [] { Animations::init(); };
  parts.makeAssetLoader = [] {
    return std::unique_ptr<KP_GpuAssetLoader>(
        std::make_unique<GpuAssetLoader>(Settings::gameScale, Settings::menuScale));
  };
  parts.makeGame = [] {
    auto game = std::make_unique<Game>();
    game->constructor(std::make_unique<Core>(), std::make_unique<MapOptions>(),
                      std::make_unique<PhysicOptions>());
    game->setController(std::make_unique<GameController>());
    return std::unique_ptr<KP_Game>(std::move(game));
  };
  parts.coinsCollected = [](const KP_Game& game) { return static_cast<const Game&>(game).coinsCollected; };
  parts.coinsTotal = [](const KP_Game& game) { return static_cast<const Game&>(game).coinsTotal; };
  parts.currentSupply = [](KP_Game& game) -> KP_View* { return static_cast<Game&>(game).currentPowerup(); };
  parts.pulseSupply = [](KP_View& supply) {
    if (auto* powerup = dynamic_cast<Powerup*>(&supply)) powerup->pulseIcon();
  };
  parts.heroView = [](KP_Game& game) -> KP_View* { return static_cast<Game&>(game).hero(); };
  parts.musicTracks = {"MusicTrack_3", "MusicTrack_2", "MusicTrack_4", "MusicTrack_1"};
  parts.sounds = Sounds::ARRAY;
  parts.makeLivesCounter = [] { return std::make_unique<Lives>(); };
  parts.takeLife = [] { Lives::decrement(); };
  // The rewarded-video window is left out: the menus open no "videoAds" without it.
  parts.services.livesEmpty = [] { return Lives::isEmpty(); };
  parts.services.showMoreGames = [] { AdsManager::showMoreGames(); };
  parts.services.gotoNewsPage = [] { AdsManager::gotoNewsPage(); };
  parts.services.gotoSocialPage = [] { AdsManager::gotoSocialPage(); };
  parts.services.makeLivesTimer = [] { return std::unique_ptr<KP_View>(std::make_unique<LivesTimer>()); };
  return parts;
}
