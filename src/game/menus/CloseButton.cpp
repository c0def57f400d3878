/*
 * Reports a press at once and the trigger when the shrink ends, ignoring touches in between.
 */
#include "game/menus/CloseButton.hpp"

#include "game/menus/ButtonEvent.hpp"
#include "game/menus/MenuViews.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"

CloseButton::CloseButton() : KP_ViewContainer(staticClassInfo()) {
  buttonSprite_ = menuviews::addSprite(*this, "CloseButtonSprite");
  touch_ = menuviews::onTouchBegan(*this, *buttonSprite_, [this] { pressButton(); });
}

CloseButton::~CloseButton() {
  // The touch handler and the tween callback both hold this, so they go before the views.
  touch_.remove();
  KP_Tweener::global().remove(buttonSprite_);
  menuviews::releaseViews(*this);
}

void CloseButton::pressButton() {
  if (isPressing_) return;
  isPressing_ = true;
  // The flag clears before the sprite has grown back, so a new press can find it part-way and
  // starts from full size.
  buttonSprite_->setScale(1);
  KP_Tweener::global().addTween(buttonSprite_, {{"scaleX", PRESS_SCALE}, {"scaleY", PRESS_SCALE}},
                                {.time = TWEEN_TIME, .reverse = true, .onComplete = [this] {
                                   isPressing_ = false;
                                   dispatchEvent(ButtonEvent(ButtonEvent::TRIGGERED));
                                 }});
  dispatchEvent(ButtonEvent(ButtonEvent::PRESSED));
}
