/*
 * Drives the level flow by reacting to events of the game frame and of the screens. A requested
 * level is read as text at the middle of the fade and opened only when the game screen reports
 * itself shown, with the fader paused in between. A failure at either point is caught, kept as a
 * message and answered by going to the level list. Stars and the sound and music switches share
 * one score record, which saveProgress() writes to its slot.
 */
#include "game/app/GameManager.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "game/app/Settings.hpp"
#include "kovra/platform/display/screenManager/KP_ScreenFader.hpp"
#include "kovra/platform/events/KP_FaderEvent.hpp"
#include "kovra/platform/events/KP_GameEvent.hpp"
#include "kovra/platform/events/KP_ScreenEvent.hpp"
#include "kovra/platform/events/KP_WindowEvent.hpp"
#include "kovra/platform/media/KP_MusicPlayer.hpp"
#include "kovra/platform/media/KP_SoundClass.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "runtime/files/TextFile.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/lang/Error.hpp"

namespace {

// An index into AppParts::musicTracks, so the fourth entry. musicTrackFor() gives the same index
// for levels 15 to 19, as 15 / 5 = 3.
constexpr std::uint32_t MENU_TRACK = 3;

std::int32_t rounded(double value) { return static_cast<std::int32_t>(std::floor(value + 0.5)); }

}  // namespace

// The game comes first because the screens are built on it. Members are destroyed in reverse, so
// the screens go before the game, and the copied parts go last.
gamemanager_detail::Owned::Owned(const AppParts& parts, const std::string& assetsFolder,
                                 rt::RecordFolder* saves)
    : parts(parts) {
  if (!parts.makeGame) throw rt::Error("GameManager: the game's parts have no game");
  game = parts.makeGame();
  screens = std::make_unique<ScreenManager>(
      *game, this->parts, parts.menuServices ? parts.menuServices(assetsFolder, saves) : MenuServices{});
}

GameManager::GameManager(const AppParts& parts, std::string assetsFolder, rt::RecordFolder* saves)
    : Owned(parts, assetsFolder, saves),
      KP_GameManager(Owned::screens.get(), Owned::game.get(), staticClassInfo()),
      assetsFolder_(std::move(assetsFolder)) {
  registerMedia();
  addEventListener(KP_GameEvent::START_LEVEL, [this](rt::Event& e) {
    auto& args = static_cast<KP_GameEvent&>(e).args;
    levelNumber_ = args ? static_cast<std::uint32_t>(args->get("number")) : 0;
    goToLevel();
  });
  // On the last level the number stays as it is and the level list opens instead.
  addEventListener(KP_GameEvent::NEXT_LEVEL, [this](rt::Event&) {
    if (levelNumber_ + 1 <= Settings::TOTAL_LEVELS) {
      ++levelNumber_;
      goToLevel();
    } else if (hasScreen("Levels")) {
      screens->changeScreen("Levels");
    }
  });
  // These listeners sit on the screens, which belong to the Owned base and outlive this class's
  // own members. Their handles are kept so that the destructor can take them off.
  listeners_.push_back(screens->addEventListener(KP_WindowEvent::SHOW_WINDOW, [this](rt::Event& e) {
    auto* window = static_cast<KP_WindowEvent&>(e).window;
    if (window && window->name() == "complete") onLevelCompleted();
  }));
  listeners_.push_back(screens->addEventListener(KP_ScreenEvent::SHOW_SCREEN, [this](rt::Event& e) {
    if (auto* screen = static_cast<KP_ScreenEvent&>(e).screen) onShowScreen(screen->name());
  }));
  listeners_.push_back(
      screens->addEventListener(KP_FaderEvent::MIDDLE_FADE, [this](rt::Event&) { saveProgress(); }));
  // A switch of the settings or pause window is on disk at once.
  screens->switchesChanged = [this] { saveProgress(); };
  // A starting level given on the command line goes to the level without the title screen.
  if (Settings::START_FROM_LEVEL == 0 && hasScreen("Main")) screens->changeScreen("Main");
  // gameScore_ is null until this call and saveProgress() dereferences it, so no save may come
  // earlier.
  loadProgress(saves);
}

GameManager::~GameManager() {
  middleFadeOnce_.remove();
  for (auto& handle : listeners_) handle.remove();
  // The level ends while the game is still whole: its objects' end reaches the game's listeners.
  Owned::game->clear();
}

bool GameManager::hasScreen(const std::string& name) const {
  try {
    screens->getScreen(name);
    return true;
  } catch (const rt::Error&) {
    return false;
  }
}

void GameManager::registerMedia() {
  // The tracks are played by index: all four are registered, or none.
  bool allTracks = parts.musicTracks.size() == 4;
  for (const std::string& track : parts.musicTracks) allTracks = allTracks && KP_SoundClass::isSound(track);
  if (allTracks) {
    for (const std::string& track : parts.musicTracks) musicPlayer->registerTrack(track);
    tracksRegistered_ = true;
    musicPlayer->setCurrentTrack(MENU_TRACK);
  } else if (!parts.musicTracks.empty()) {
    rt::DebugLog::write("GameManager: music tracks missing from the art library, no music");
  }
  if (!parts.sounds.empty()) soundPlayer->registerSoundsArray(parts.sounds);
}

void GameManager::loadProgress(rt::RecordFolder* saves) {
  gameProgress_ = std::make_unique<KP_GameProgress>(Settings::TOTAL_LEVELS, 1, false, saves);
  gameScore_ = gameProgress_->loadGame(SAVEGAME_SLOT);
  if (Settings::CLEAR_SCORE) {
    gameScore_->clearScore();
    gameProgress_->saveGame(SAVEGAME_SLOT, *gameScore_);
  }
  KP_SoundPlayer::setClassEnabled(gameScore_->enableSound);
  musicPlayer->switchMusic(gameScore_->enableMusic);
  screens->gameScreen().gameScore = gameScore_;
  screens->levelsScreen().gameScore = gameScore_;
}

void GameManager::saveProgress() {
  gameScore_->enableSound = KP_SoundPlayer::classEnabled();
  gameScore_->enableMusic = musicPlayer->enabled();
  gameProgress_->saveGame(SAVEGAME_SLOT, *gameScore_);
}

void GameManager::startLevel(std::uint32_t number) {
  auto args = std::make_shared<rt::DynamicRecord>();
  args->set("number", number);
  dispatchGameEvent(KP_GameEvent::START_LEVEL, args);
}

// Two digits are a minimum: 123 gives "level_123". The buffer holds the ten digits of the largest
// number.
std::string GameManager::levelPath(std::uint32_t number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02u", number);
  return std::string(LEVELS_PATH) + digits + LEVEL_EXT;
}

// At most one handler waits: a newer request removes the one still pending, so of two quick
// requests only the last runs.
void GameManager::onceAtMiddleFade(std::function<void()> handler) {
  middleFadeOnce_.remove();
  middleFadeOnce_ = screens->addEventListener(KP_FaderEvent::MIDDLE_FADE, [this, handler](rt::Event&) {
    middleFadeOnce_.remove();
    handler();
  });
}

void GameManager::goToLevel() {
  // The level opens under the paused fader, once the game screen is current (its "showScreen").
  auto load = [this] {
    if (KP_ScreenFader* fader = screens->currentFader()) fader->pause();
    // The error is only noted here; openPendingLevel() reports it once the game screen is shown.
    try {
      pendingXml_ = rt::loadTextFile(assetsFolder_ + "/" + levelPath(levelNumber_));
      openPending_ = true;
    } catch (const std::exception& e) {
      levelError_ = e.what();
    }
  };
  levelError_.clear();
  // Tells onShowScreen() that this showing is for a new level. It is set before changeScreen(),
  // since the first change can show at once.
  levelRequested_ = true;
  // The very first change of screens shows at once, without a middle.
  if (screens->currentScreen())
    onceAtMiddleFade(load);
  else
    load();
  screens->changeScreen("Game");
}

// Also runs after a failed read, when there is nothing to open and levelError_ is already filled.
// Errors are caught so that the fader is resumed in either case; only then does the flow leave for
// the level list.
void GameManager::openPendingLevel() {
  if (openPending_) {
    openPending_ = false;
    try {
      Owned::game->openLevel(std::move(pendingXml_), static_cast<std::int32_t>(levelNumber_));
      Owned::game->startGame();
      levelError_.clear();
    } catch (const std::exception& e) {
      levelError_ = e.what();
    }
    pendingXml_.clear();
  }
  if (KP_ScreenFader* fader = screens->currentFader()) fader->resume();
  if (!levelError_.empty()) {
    rt::DebugLog::write("Level " + std::to_string(levelNumber_) + " did not open: " + levelError_);
    if (hasScreen("Levels")) screens->changeScreen("Levels");
  }
}

// levelRequested_ is not set here, so showing the game screen does not read the file again; the
// level already open is restarted at the middle of the fade.
void GameManager::onRestartLevel(rt::Event&) {
  onceAtMiddleFade([this] {
    screens->clearWindows();
    Owned::game->restartLevel();
    Owned::game->startGame();
  });
  screens->changeScreen("Game");
}

// With 10 coins the limits round to 7 and 3: 7 coins give two stars, 6 give one and 2 give none.
// Equality is tested first, so 0 of 0 gives three stars.
std::int32_t GameManager::starsFor(std::int32_t collected, std::int32_t total) {
  if (collected == total) return 3;
  if (collected >= rounded(total / 3.0 * 2)) return 2;
  if (collected >= rounded(total / 3.0)) return 1;
  return 0;
}

void GameManager::onLevelCompleted() {
  const KP_Game& played = *Owned::game;
  // A missing coin function counts as 0; with both missing, the result is three stars.
  std::int32_t collected = parts.coinsCollected ? parts.coinsCollected(played) : 0;
  std::int32_t total = parts.coinsTotal ? parts.coinsTotal(played) : 0;
  starsEarned_ = starsFor(collected, total);
  screens->completeWindow().starsEarned = starsEarned_;
  gameScore_->saveScore(starsEarned_, 100, 300, levelNumber_);
  // On disk at once: quitting from the level-complete window loses nothing.
  saveProgress();
}

void GameManager::onShowScreen(const std::string& name) {
  if (name == "Game") {
    if (tracksRegistered_) musicPlayer->setCurrentTrack(musicTrackFor(levelNumber_));
    // The flag is cleared as it is read, so a later showing without a new request opens nothing.
    if (std::exchange(levelRequested_, false)) openPendingLevel();
  } else if (name == "Levels") {
    if (tracksRegistered_) musicPlayer->setCurrentTrack(MENU_TRACK);
    Owned::game->clear();
  }
}
