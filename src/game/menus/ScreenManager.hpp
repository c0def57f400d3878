#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/app/AppParts.hpp"
#include "game/app/GameScreen.hpp"
#include "game/menus/BlackScreen.hpp"
#include "game/menus/CompleteWindow.hpp"
#include "game/menus/Fader.hpp"
#include "game/menus/GameMenuWindow.hpp"
#include "game/menus/GameOverWindow.hpp"
#include "game/menus/LevelsScreen.hpp"
#include "game/menus/MainScreen.hpp"
#include "game/menus/MenuServices.hpp"
#include "game/menus/SettingsWindow.hpp"
#include "game/menus/TiledPicture.hpp"
#include "kovra/platform/display/screenManager/KP_ScreenManager.hpp"

class KP_Game;

// The app's screens, windows and fader: the title, the level list and the game; the settings,
// level-complete, pause, game-over and rewarded-video windows; one fader for the changes to,
// from and within the game. Keeps the menu backdrop behind every screen but the game, puts
// the dim layer between the screen and every window but the level-complete and game-over
// ones, and scales the menus to the screen's height and centres them (the pause menu stays
// at the top left).
class ScreenManager : public KP_ScreenManager {
  KOVRA_CLASS("game.menus::ScreenManager", KP_ScreenManager)
 public:
  // The pause button is the menus' own unless the parts bring one.
  ScreenManager(KP_Game& game, const AppParts& parts, MenuServices services = {});
  ~ScreenManager() override;

  MainScreen& mainScreen() const noexcept { return *mainScreen_; }
  LevelsScreen& levelsScreen() const noexcept { return *levelsScreen_; }
  GameScreen& gameScreen() const noexcept { return *gameScreen_; }
  SettingsWindow& settingsWindow() const noexcept { return *settingsWindow_; }
  CompleteWindow& completeWindow() const noexcept { return *completeWindow_; }
  GameMenuWindow& gameMenuWindow() const noexcept { return *gameMenuWindow_; }
  GameOverWindow& gameOverWindow() const noexcept { return *gameOverWindow_; }
  // Null while the rewarded video is not there.
  KP_Window* videoWindow() const noexcept { return videoWindow_.get(); }
  Fader& fader() const noexcept { return *fader_; }
  BlackScreen& blackScreen() const noexcept { return *blackScreen_; }
  TiledPicture& background() const noexcept { return *background_; }
  bool inGameMode() const noexcept { return inGameMode_; }
  const MenuServices& services() const noexcept { return services_; }

  // A window that is not there (the rewarded video before the advert service lands) is
  // left out with a debug trace.
  void showWindowByName(const std::string& name) override;

  // Called when a sound or music switch has changed its player.
  std::function<void()> switchesChanged;

 private:
  static AppParts withMenuParts(const AppParts& parts);
  void build(KP_Game& game);
  void registerAll();
  void listen();
  void onShowWindow(KP_Window& window);
  void onShowScreen(KP_Screen& screen);
  void onMiddleFade();

  AppParts parts_;
  MenuServices services_;
  std::unique_ptr<BlackScreen> blackScreen_;
  std::unique_ptr<TiledPicture> background_;
  std::unique_ptr<MainScreen> mainScreen_;
  std::unique_ptr<GameScreen> gameScreen_;
  std::unique_ptr<LevelsScreen> levelsScreen_;
  std::unique_ptr<SettingsWindow> settingsWindow_;
  std::unique_ptr<CompleteWindow> completeWindow_;
  std::unique_ptr<GameMenuWindow> gameMenuWindow_;
  std::unique_ptr<GameOverWindow> gameOverWindow_;
  std::unique_ptr<KP_Window> videoWindow_;
  std::unique_ptr<Fader> fader_;
  bool inGameMode_ = false;
  std::vector<rt::ListenerHandle> listeners_;
};
