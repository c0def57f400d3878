#pragma once
#include "kovra/platform/display/views/KP_ViewContainer.hpp"

class Game;
class KP_ClipView;
namespace rt::gpu {
class Touch;
class TouchEvent;
}  // namespace rt::gpu

// The pair of on-screen arrows that sets the game's left or right key. A finger that slides from
// one arrow to the other switches the direction; one that slides more than 10 pixels off the
// pair releases it. Touches work on the GPU back end; elsewhere the arrows are drawn and inert.
class LeftRightButton : public KP_ViewContainer {
  KOVRA_CLASS("controls::LeftRightButton", KP_ViewContainer)
 public:
  static constexpr double MAX_DRAG_DIST = 10;
  // Local x of the left arrow up to which a touch means left.
  static constexpr double SPLIT_X = 150;

  explicit LeftRightButton(Game& game);
  ~LeftRightButton() override;

  void onTouchButton(const rt::gpu::TouchEvent& event);
  void pressButton(const rt::gpu::Touch& touch);
  void releaseButton();
  // Both arrows lit as a hint until the next press; the keys keep their values.
  void reset();

  bool isPressed() const noexcept { return isPressed_; }
  bool isReset() const noexcept { return isReset_; }
  KP_ClipView* leftButton() const noexcept { return leftButton_; }
  KP_ClipView* rightButton() const noexcept { return rightButton_; }

 private:
  Game& game_;
  KP_ClipView* leftButton_ = nullptr;
  KP_ClipView* rightButton_ = nullptr;
  bool isPressed_ = false;
  bool isReset_ = false;
  rt::ListenerHandle touch_;
};
