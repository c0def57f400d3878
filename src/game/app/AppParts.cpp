/*
 * Fills the AppParts record with the game's own functions and names, so that the shell can work
 * through base types. The lambdas hand out base-class pointers and cast back to the game's types
 * when the shell passes them in. The walk replay differs from the other entries: it hooks up a
 * frame callback that feeds recorded steps to the running game.
 */
#include "game/app/AppParts.hpp"

#include "game/Core.hpp"
#include "game/app/Settings.hpp"
#include "game/assets/Animations.hpp"
#include "game/assets/ArtClasses.hpp"
#include "game/assets/GpuAssetLoader.hpp"
#include "game/assets/Sounds.hpp"
#include "game/controls/GameController.hpp"
#include "game/controls/JumpButton.hpp"
#include "game/controls/LeftRightButton.hpp"
#include "game/gameplay/Game.hpp"
#include "game/gameplay/MapOptions.hpp"
#include "game/gameplay/PhysicOptions.hpp"
#include "game/lives/Lives.hpp"
#include "game/lives/LivesTimer.hpp"
#include "game/objects/Hero.hpp"
#include "game/objects/Powerup.hpp"
#include "game/replay/LevelReplay.hpp"
#include "game/services/AdNetwork.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/AnalyticsTracker.hpp"
#include "game/services/GameMenuServices.hpp"
#include "game/services/GameServices.hpp"
#include "kovra/engine/utils/KP_WalkPlayer.hpp"
#include "kovra/engine/utils/KP_WalkStep.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/files/TextFile.hpp"
#include "runtime/stage/FrameHub.hpp"

// The game's parts. The pause button is the menus' own; recording a walk has no part yet.
AppParts AppParts::game() {
  AppParts parts;
  parts.registerArtClasses = [] {
    // Names are resolved on demand: one the art library lacks gives nullopt, and byName() is asked
    // only for names the library has.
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
    // The construction step takes over the core and both option sets; the controller is bound only
    // after it.
    game->constructor(std::make_unique<Core>(), std::make_unique<MapOptions>(),
                      std::make_unique<PhysicOptions>());
    game->setController(std::make_unique<GameController>());
    return std::unique_ptr<KP_Game>(std::move(game));
  };
  // The cast is unchecked, so the game must be one made by makeGame. The same holds for the other
  // entries that cast to Game.
  parts.coinsCollected = [](const KP_Game& game) { return static_cast<const Game&>(game).coinsCollected; };
  parts.coinsTotal = [](const KP_Game& game) { return static_cast<const Game&>(game).coinsTotal; };
  parts.currentSupply = [](KP_Game& game) -> KP_View* { return static_cast<Game&>(game).currentPowerup(); };
  // This cast is checked, so a view of another type is left alone.
  parts.pulseSupply = [](KP_View& supply) {
    if (auto* powerup = dynamic_cast<Powerup*>(&supply)) powerup->pulseIcon();
  };
  parts.heroView = [](KP_Game& game) -> KP_View* { return static_cast<Game&>(game).hero(); };
  // The order matters, since GameManager picks tracks by index: levels 5 to 9 use index 1,
  // MusicTrack_2, and the level list uses index 3, MusicTrack_1.
  parts.musicTracks = {"MusicTrack_3", "MusicTrack_2", "MusicTrack_4", "MusicTrack_1"};
  parts.sounds = Sounds::ARRAY;
  parts.makeLivesCounter = [] { return std::make_unique<Lives>(); };
  parts.takeLife = [] { Lives::decrement(); };
  parts.menuServices = GameMenuServices::make;
  parts.startServices = [] { GameServices::startUp(); };
  parts.startAdverts = [] { AdNetwork::init(); };
  parts.trackPage = [](const std::string& page) { AnalyticsTracker::trackView(page); };
  parts.trackLevel = [](std::uint32_t number) {
    AnalyticsTracker::trackView(AnalyticsTracker::levelPage(number));
  };
  parts.levelCompleted = [] { AdsManager::levelCompleted(); };
  parts.makeLeftRightButton = [](KP_Game& game) {
    return std::unique_ptr<KP_View>(std::make_unique<LeftRightButton>(static_cast<Game&>(game)));
  };
  parts.makeJumpButton = [](KP_Game& game) {
    return std::unique_ptr<KP_View>(std::make_unique<JumpButton>(static_cast<Game&>(game)));
  };
  parts.resetTouchButton = [](KP_View& button) {
    if (auto* arrows = dynamic_cast<LeftRightButton*>(&button)) arrows->reset();
    if (auto* jump = dynamic_cast<JumpButton*>(&button)) jump->reset();
  };
  // The walk's steps reach the game before each game frame, as replay_level applies them: the
  // keys through the controller, a click as one cursor press at its cell.
  parts.replayWalk = [](KP_Game& game, const std::string& file) {
    // Holds because makeGame binds a GameController.
    auto* controller = static_cast<GameController*>(game.controller());
    controller->player = std::make_unique<KP_WalkPlayer>(rt::loadTextFile(file), file);
    // A replay hooked up earlier is taken off first, so that two callbacks do not feed one
    // controller.
    controller->replaySteps.remove();
    // The callback does not own the controller or the game, so its entry must be gone before
    // either is destroyed.
    controller->replaySteps = rt::FrameHub::main().add(
        "GameController.playControl",
        [controller, &game] {
          // Testing running() before getStep() means no step is asked for while the game is
          // stopped.
          if (!game.running() || !controller->player) return;
          if (std::optional<KP_WalkStep> step = controller->player->getStep())
            LevelReplay(static_cast<Game&>(game), {}).apply(*step);
        },
        rt::FramePriority::Normal + 5);
  };
  return parts;
}
