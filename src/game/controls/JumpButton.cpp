/*
 * Shows a two-frame clip and mirrors a finger's hold on it into the game's up key. Touch events
 * arrive through the shared touch target, and isPressed_ decides whether a phase may press or
 * release.
 */
#include "game/controls/JumpButton.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/controls/TouchControl.hpp"
#include "game/gameplay/Game.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "runtime/gpu/TouchEvent.hpp"

JumpButton::JumpButton(Game& game) : KP_ViewContainer(staticClassInfo()), game_(game) {
  button_ = createClipView(ArtClasses::byName("ButtonJump"));
  button_->gotoAndStop(1);
  // Comes after the clip is created, since only children that exist by then are made touchable.
  touch_ = TouchControl::makeTouchTarget(*this, [this](const rt::gpu::TouchEvent& e) { onTouchButton(e); });
}

JumpButton::~JumpButton() { touch_.remove(); }

void JumpButton::onTouchButton(const rt::gpu::TouchEvent& event) {
  const rt::gpu::Touch* touch = TouchControl::touchOn(*this, event);
  if (!touch) return;
  const rt::gpu::TouchPhase phase = touch->phase();
  // Stationary counts too, so a finger already resting here can press without a new Began.
  if ((phase == rt::gpu::TouchPhase::Stationary || phase == rt::gpu::TouchPhase::Began) && !isPressed_) {
    pressButton();
  } else if (phase == rt::gpu::TouchPhase::Moved && isPressed_) {
    if (TouchControl::draggedOff(*this, *touch, MAX_DRAG_DIST)) releaseButton();
  } else if (phase == rt::gpu::TouchPhase::Ended && isPressed_) {
    releaseButton();
  }
}

void JumpButton::pressButton() {
  isPressed_ = true;
  game_.upKey = true;
  button_->gotoAndStop(2);
}

void JumpButton::releaseButton() {
  isPressed_ = false;
  button_->gotoAndStop(1);
  game_.upKey = false;
}

// Leaves isPressed_ alone, so the next touch still presses normally and its release brings back
// frame 1.
void JumpButton::reset() { button_->gotoAndStop(2); }
