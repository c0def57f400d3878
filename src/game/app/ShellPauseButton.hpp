#pragma once
#include "kovra/platform/display/views/KP_ViewContainer.hpp"

// A stand-in for the menus' pause button, which does not exist yet: its two pictures, one touch
// target named "button" (so the controls leave it to the button), and "buttonTriggered" sent on
// itself when a touch on it ends.
class ShellPauseButton : public KP_ViewContainer {
  KOVRA_CLASS("game.app::ShellPauseButton", KP_ViewContainer)
 public:
  ShellPauseButton();
  ~ShellPauseButton() override;

 private:
  rt::ListenerHandle touch_;
};
