#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/menus/MenuServices.hpp"

class KP_Game;
class KP_GpuAssetLoader;
class KP_View;
namespace rt {
class RecordFolder;
}

// What the application shell needs of the game, its art and its sounds, gathered in one
// record: the shell builds the screens, the level flow and the start-up around these parts
// and knows nothing else of the gameplay. `AppParts::game()` gives the game's own parts; tests
// give small ones of their own. An empty function means the part is not there: its slot on
// the screen stays empty.
struct AppParts {
  // Start-up: the art library's names made known as art classes, the bone animations read from
  // art, and the loader that bakes the atlases.
  std::function<void()> registerArtClasses;
  std::function<void()> parseAnimations;
  std::function<std::unique_ptr<KP_GpuAssetLoader>()> makeAssetLoader;

  // The game, past its construction step and with its controller bound.
  std::function<std::unique_ptr<KP_Game>()> makeGame;
  std::function<std::int32_t(const KP_Game&)> coinsCollected;
  std::function<std::int32_t(const KP_Game&)> coinsTotal;
  // The first block supply's view (the current one), or null.
  std::function<KP_View*(KP_Game&)> currentSupply;
  std::function<void(KP_View&)> pulseSupply;
  // The living hero's view, or null: the scrolling game view follows it.
  std::function<KP_View*(KP_Game&)> heroView;

  // Heads-up display. The pause button sends "buttonTriggered" on itself.
  std::function<std::unique_ptr<KP_View>()> makePauseButton;
  std::function<std::unique_ptr<KP_View>()> makeLivesCounter;
  std::function<void()> takeLife;
  // The menus' lives timer, advert policy and rewarded-video window, for the assets folder and
  // the folder of the saved records.
  std::function<MenuServices(const std::string& assetsFolder, rt::RecordFolder* saves)> menuServices;
  std::function<std::unique_ptr<KP_View>(KP_Game&)> makeLeftRightButton;
  std::function<std::unique_ptr<KP_View>(KP_Game&)> makeJumpButton;
  std::function<void(KP_View&)> resetTouchButton;

  // Development: record the walk of a level, or replay a recorded one ("walk_" + level + ".xml"),
  // through the game's controller. The walk recorder and player are not built yet.
  std::function<void(KP_Game&, const std::string& file)> replayWalk;
  std::function<void(KP_Game&)> recordWalk;

  // Outside services: started while the art bakes, the adverts once it is baked; page views of
  // the title and of each level started (not restarted); the advert policy's count of finished
  // levels.
  std::function<void()> startServices;
  std::function<void()> startAdverts;
  std::function<void(const std::string& page)> trackPage;
  std::function<void(std::uint32_t levelNumber)> trackLevel;
  std::function<void()> levelCompleted;

  // Art-library sounds: the four music tracks in index order, and the sound effects.
  std::vector<std::string> musicTracks;
  std::vector<std::string> sounds;

  // The game's own parts.
  static AppParts game();
};
