#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/app/AppParts.hpp"
#include "game/menus/ScreenManager.hpp"
#include "kovra/platform/core/KP_Game.hpp"
#include "kovra/platform/core/KP_GameManager.hpp"
#include "kovra/platform/progress/KP_GameProgress.hpp"
#include "kovra/platform/progress/KP_GameScore.hpp"

namespace rt {
class RecordFolder;
}

namespace gamemanager_detail {
// Made before the game frame's base, which needs the game and the screens.
struct Owned {
  Owned(const AppParts& parts, const std::string& assetsFolder, rt::RecordFolder* saves);
  AppParts parts;
  std::unique_ptr<KP_Game> game;
  std::unique_ptr<ScreenManager> screens;
};
}  // namespace gamemanager_detail

// The app's game frame and the owner of the game for the life of the app: builds the game and
// the screen set, registers music and sound, keeps the saved progress and runs the level flow
// (start a level, next level, restart, stars of a completed level, music by screen).
//
// Progress is written as soon as it changes (a completed level is on disk when its window
// opens), at the middle of every change of screens, and when the app goes to the background or
// quits (saveProgress()).
class GameManager : private gamemanager_detail::Owned, public KP_GameManager {
  KOVRA_CLASS("game.app::GameManager", KP_GameManager)
 public:
  static constexpr const char* SAVEGAME_SLOT = "slot";
  static constexpr const char* LEVELS_PATH = "levels/level_";
  static constexpr const char* LEVEL_EXT = ".xml";

  // Level files are read from `assetsFolder`; progress lives in `saves` (the program's folder
  // when null).
  GameManager(const AppParts& parts, std::string assetsFolder, rt::RecordFolder* saves = nullptr);
  ~GameManager() override;

  KP_Game& game() const noexcept { return *Owned::game; }
  ScreenManager& screenManager() const noexcept { return *screens; }
  KP_GameScore& gameScore() const noexcept { return *gameScore_; }
  KP_GameProgress& gameProgress() const noexcept { return *gameProgress_; }
  std::uint32_t levelNumber() const noexcept { return levelNumber_; }
  // The stars of the last completed level.
  std::int32_t starsEarned() const noexcept { return starsEarned_; }
  // The error of the last level that failed to open; empty once one opens.
  const std::string& levelError() const noexcept { return levelError_; }

  // Sends "kp_startLevel" with the level on the frame, as the level list does.
  void startLevel(std::uint32_t number);
  // Copies the sound and music switches into the record and writes it.
  void saveProgress();

  // All coins: 3; at least two thirds: 2; at least one third: 1; else 0 (thirds rounded).
  static std::int32_t starsFor(std::int32_t collected, std::int32_t total);
  // "levels/level_07.xml" for 7.
  static std::string levelPath(std::uint32_t number);
  // The index of the music track (in the order of AppParts::musicTracks) a level plays to.
  static std::uint32_t musicTrackFor(std::uint32_t levelNumber) { return (levelNumber / 5) % 4; }

 protected:
  void onRestartLevel(rt::Event& event) override;

 private:
  void registerMedia();
  void loadProgress(rt::RecordFolder* saves);
  void goToLevel();
  void openPendingLevel();
  void onLevelCompleted();
  void onShowScreen(const std::string& name);
  void onceAtMiddleFade(std::function<void()> handler);
  bool hasScreen(const std::string& name) const;

  std::string assetsFolder_;
  std::unique_ptr<KP_GameProgress> gameProgress_;
  std::shared_ptr<KP_GameScore> gameScore_;
  std::uint32_t levelNumber_ = 0;
  std::int32_t starsEarned_ = 0;
  bool tracksRegistered_ = false;
  bool levelRequested_ = false;
  bool openPending_ = false;
  std::string pendingXml_;
  std::string levelError_;
  rt::ListenerHandle middleFadeOnce_;
  std::vector<rt::ListenerHandle> listeners_;
};
