/*
 * Turns the position of one finger over two arrows into the game's left and right keys. Each press
 * or move runs through pressButton(), which picks a side and keeps the two keys exclusive, while
 * leaving the pair or lifting the finger clears both. A hint set by reset() lights both arrows
 * until the next press sorts the frames out.
 */
#include "game/controls/LeftRightButton.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/controls/TouchControl.hpp"
#include "game/gameplay/Game.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "runtime/gpu/TouchEvent.hpp"

LeftRightButton::LeftRightButton(Game& game) : KP_ViewContainer(staticClassInfo()), game_(game) {
  leftButton_ = createClipView(ArtClasses::byName("ButtonLeft"));
  leftButton_->gotoAndStop(1);
  rightButton_ = createClipView(ArtClasses::byName("ButtonLeft"), false, 60, static_cast<int>(SPLIT_X));
  // The right arrow is the left arrow's art mirrored by a negative x scale.
  rightButton_->setScaleX(-1);
  rightButton_->gotoAndStop(1);
  touch_ = TouchControl::makeTouchTarget(*this, [this](const rt::gpu::TouchEvent& e) { onTouchButton(e); });
}

LeftRightButton::~LeftRightButton() { touch_.remove(); }

void LeftRightButton::onTouchButton(const rt::gpu::TouchEvent& event) {
  const rt::gpu::Touch* touch = TouchControl::touchOn(*this, event);
  if (!touch) return;
  const rt::gpu::TouchPhase phase = touch->phase();
  if ((phase == rt::gpu::TouchPhase::Stationary || phase == rt::gpu::TouchPhase::Began) && !isPressed_) {
    pressButton(*touch);
  } else if (phase == rt::gpu::TouchPhase::Moved && isPressed_) {
    if (TouchControl::draggedOff(*this, *touch, MAX_DRAG_DIST)) {
      releaseButton();
    } else {
      // Pressing again on each move is what lets a slide change direction without lifting the
      // finger.
      pressButton(*touch);
    }
  } else if (phase == rt::gpu::TouchPhase::Ended && isPressed_) {
    releaseButton();
  }
}

void LeftRightButton::pressButton(const rt::gpu::Touch& touch) {
  // The left arrow stands at the container's origin, unscaled: its art's x is the container's.
  const bool left = globalToLocal({touch.globalX(), touch.globalY()}).x <= SPLIT_X;
  // References to the flags let one path serve both sides. Sliding from local x 140 to 160 crosses
  // 150: the right key is set and its arrow lit, then the left key is cleared and its arrow
  // darkened.
  bool& pressedKey = left ? game_.leftKey : game_.rightKey;
  bool& otherKey = left ? game_.rightKey : game_.leftKey;
  KP_ClipView* pressedArrow = left ? leftButton_ : rightButton_;
  KP_ClipView* otherArrow = left ? rightButton_ : leftButton_;
  if (!pressedKey) {
    pressedKey = true;
    pressedArrow->gotoAndStop(2);
  }
  if (otherKey) {
    otherKey = false;
    otherArrow->gotoAndStop(1);
  }
  // After a hint the unpressed arrow is lit although its key is off, so the test of otherKey above
  // skips it; here it goes dark.
  if (isReset_) {
    if (!game_.leftKey) leftButton_->gotoAndStop(1);
    if (!game_.rightKey) rightButton_->gotoAndStop(1);
    isReset_ = false;
  }
  isPressed_ = true;
}

void LeftRightButton::releaseButton() {
  isPressed_ = false;
  game_.leftKey = false;
  game_.rightKey = false;
  leftButton_->gotoAndStop(1);
  rightButton_->gotoAndStop(1);
}

void LeftRightButton::reset() {
  leftButton_->gotoAndStop(2);
  rightButton_->gotoAndStop(2);
  isReset_ = true;
}
