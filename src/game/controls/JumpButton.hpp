#pragma once
#include "kovra/platform/display/views/KP_ViewContainer.hpp"

class Game;
class KP_ClipView;
namespace rt::gpu {
class TouchEvent;
}

// The on-screen jump button: sets the game's up key while a finger holds it, within 10 pixels
// around it. Touches work on the GPU back end; elsewhere the button is drawn and inert.
class JumpButton : public KP_ViewContainer {
  KOVRA_CLASS("controls::JumpButton", KP_ViewContainer)
 public:
  static constexpr double MAX_DRAG_DIST = 10;

  explicit JumpButton(Game& game);
  ~JumpButton() override;

  void onTouchButton(const rt::gpu::TouchEvent& event);
  void pressButton();
  void releaseButton();
  // Shows the pressed look as a hint; the key keeps its value.
  void reset();

  bool isPressed() const noexcept { return isPressed_; }
  KP_ClipView* button() const noexcept { return button_; }

 private:
  Game& game_;
  KP_ClipView* button_ = nullptr;
  bool isPressed_ = false;
  rt::ListenerHandle touch_;
};
