#pragma once
#include "kovra/platform/display/views/KP_ViewContainer.hpp"

class KP_SpriteView;

// The close button of a window: shrinks to 0.8 and grows back; "buttonTriggered" at the
// smallest point, 5 frames after the press. It has its own press flag and plays no sound.
class CloseButton : public KP_ViewContainer {
  KOVRA_CLASS("game.menus::CloseButton", KP_ViewContainer)
 public:
  static constexpr int TWEEN_TIME = 5;
  static constexpr double PRESS_SCALE = 0.8;

  CloseButton();
  ~CloseButton() override;

  void pressButton();
  bool isPressing() const noexcept { return isPressing_; }
  KP_SpriteView* buttonSprite() const noexcept { return buttonSprite_; }

 private:
  KP_SpriteView* buttonSprite_;
  bool isPressing_ = false;
  rt::ListenerHandle touch_;
};
