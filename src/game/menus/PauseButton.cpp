/*
 * Turns a touch on the button's back picture into a short push of its top picture. PRESSED goes
 * out at once and TRIGGERED only when the tween has come back, with isPressed_ blocking further
 * presses in between.
 */
#include "game/menus/PauseButton.hpp"

#include "game/menus/ButtonEvent.hpp"
#include "game/menus/MenuViews.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"

PauseButton::PauseButton() : KP_ViewContainer(staticClassInfo()) {
  buttonBack_ = menuviews::addSprite(*this, "PauseButtonBack");
  buttonTop_ = menuviews::addSprite(*this, "PauseButtonTop");
  if (gpuMode) gpuNode().setName(NODE_NAME);
  touch_ = menuviews::onTouchBegan(*this, *buttonBack_, [this] { pressButton(); });
}

PauseButton::~PauseButton() {
  touch_.remove();
  // The tween's callback captures this button, so it must be gone before the button and its top
  // picture are.
  KP_Tweener::global().remove(buttonTop_);
  menuviews::releaseViews(*this);
}

void PauseButton::pressButton() {
  if (isPressed_) return;
  isPressed_ = true;
  buttonTop_->setY(0);
  KP_Tweener::global().addTween(buttonTop_, {{"y", PUSH_DEEP}},
                                {.time = TWEEN_TIME, .reverse = true, .onReverseComplete = [this] {
                                   // Cleared before the event goes out, so a listener may press
                                   // the button again.
                                   isPressed_ = false;
                                   dispatchEvent(ButtonEvent(ButtonEvent::TRIGGERED));
                                 }});
  KP_SoundPlayer::classPlay("SndMenuButtonClick");
  dispatchEvent(ButtonEvent(ButtonEvent::PRESSED));
}
