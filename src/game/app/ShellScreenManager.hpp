#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/app/AppParts.hpp"
#include "game/app/GameScreen.hpp"
#include "game/app/ShellWindow.hpp"
#include "kovra/platform/display/screenManager/KP_ScreenManager.hpp"

class KP_Game;

// The screen set the shell runs with until the menus exist: the "Game" screen, shown and changed
// to itself without a fader, and stand-ins for the level-complete, game-over and pause windows
// (ShellWindow): after a level the next one starts (or the same again when there is no next
// file), after a death the level restarts, and the pause window resumes the game.
class ShellScreenManager : public KP_ScreenManager {
  KOVRA_CLASS("game.app::ShellScreenManager", KP_ScreenManager)
 public:
  ShellScreenManager(KP_Game& game, const AppParts& parts);
  ~ShellScreenManager() override;

  GameScreen& gameScreen() const noexcept { return *gameScreen_; }
  // Whether the level after the current one exists; the level flow sets it.
  std::function<bool()> hasNextLevel;

 private:
  std::unique_ptr<GameScreen> gameScreen_;
  std::vector<std::unique_ptr<ShellWindow>> windows_;
};
