#pragma once
#include "kovra/platform/display/views/KP_ViewContainer.hpp"

class KP_SpriteView;

// The in-game pause button: its top goes down 5 pixels and back in 4 + 4 frames;
// "buttonTriggered" when it is back. Its node is named "button", so the game controller
// leaves its touches to it. It has its own press flag.
class PauseButton : public KP_ViewContainer {
  KOVRA_CLASS("game.menus::PauseButton", KP_ViewContainer)
 public:
  static constexpr int TWEEN_TIME = 4;
  static constexpr int PUSH_DEEP = 5;
  static constexpr const char* NODE_NAME = "button";

  PauseButton();
  ~PauseButton() override;

  void pressButton();
  bool isPressed() const noexcept { return isPressed_; }
  KP_SpriteView* buttonTop() const noexcept { return buttonTop_; }

 private:
  KP_SpriteView* buttonBack_;
  KP_SpriteView* buttonTop_;
  bool isPressed_ = false;
  rt::ListenerHandle touch_;
};
