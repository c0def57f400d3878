/*
 * Registers one game screen and three timed windows under the names GameScreen opens them by.
 */
#include "game/app/ShellScreenManager.hpp"

ShellScreenManager::ShellScreenManager(KP_Game& game, const AppParts& parts)
    : KP_ScreenManager(staticClassInfo()), gameScreen_(std::make_unique<GameScreen>(game, parts)) {
  registerScreen("Game", gameScreen_.get());
  auto add = [this](const char* name, std::function<std::string()> command, bool closes) {
    // The manager gets raw pointers; each window has its own heap object, so growing the vector
    // does not move it.
    windows_.push_back(std::make_unique<ShellWindow>(std::move(command), closes));
    registerWindow(name, windows_.back().get());
  };
  // hasNextLevel is read when the window acts, so it can be set after construction; unset, the
  // level restarts.
  add(
      "complete", [this] { return hasNextLevel && hasNextLevel() ? "kp_nextLevel" : "kp_restartLevel"; },
      false);
  add(
      "gameOver", [] { return "kp_restartLevel"; }, false);
  add(
      "gameMenu", [] { return "kp_resumeGame"; }, true);
}

ShellScreenManager::~ShellScreenManager() {
  clearWindows();
  gameScreen_->removeFromParent();
}
