#pragma once
#include <functional>
#include <string>

#include "kovra/platform/display/screenManager/KP_Window.hpp"

// A stand-in for a window of the menus, which do not exist yet: it shows nothing and, a
// second after it was shown, sends its command to the game frame (and closes, unless the
// command changes the screen, which takes every window away).
class ShellWindow : public KP_Window {
  KOVRA_CLASS("game.app::ShellWindow", KP_Window)
 public:
  static constexpr int DELAY = 60;

  // `command` gives the "kp_" command when the window acts.
  ShellWindow(std::function<std::string()> command, bool closes);

  void update() override;

 protected:
  void showAnimation() override { shownFrames_ = 0; }

 private:
  std::function<std::string()> command_;
  bool closes_;
  int shownFrames_ = 0;
};
