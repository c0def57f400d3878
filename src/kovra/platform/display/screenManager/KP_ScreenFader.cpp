/*
 * Reports each stage of a fade to both screens and to the fader's own listeners, and holds the
 * tweens in a pool that a tweener elsewhere steps.
 */
#include "kovra/platform/display/screenManager/KP_ScreenFader.hpp"

#include "kovra/platform/display/screenManager/KP_Screen.hpp"
#include "kovra/platform/events/KP_FaderEvent.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"

KP_ScreenFader::KP_ScreenFader(bool useScreenAnimation, const rt::ClassInfo& built)
    : KP_ViewContainer(built),
      useScreenAnimation(useScreenAnimation),
      tweenPool_(std::make_unique<KP_TweenPool>()) {}

KP_ScreenFader::~KP_ScreenFader() {
  // The pool dies with the fader, so it has to leave its tweener first.
  if (KP_Tweener* tweener = tweenPool_->tweener()) tweener->removePool(tweenPool_.get());
  tweenPool_->clear();
}

void KP_ScreenFader::startFade(KP_Screen* first, KP_Screen* second) {
  firstScreen = first;
  secondScreen = second;
  inProgress_ = true;
  send(KP_FaderEvent::START_FADE);
}

void KP_ScreenFader::middleFade() { send(KP_FaderEvent::MIDDLE_FADE); }

void KP_ScreenFader::stopFade() {
  // Cleared before the events go out, so a listener that asks inProgress() during STOP_FADE gets
  // false.
  inProgress_ = false;
  send(KP_FaderEvent::STOP_FADE);
  removeFromParent();
}

void KP_ScreenFader::pause() { tweenPool_->pauseAll(); }

void KP_ScreenFader::resume() { tweenPool_->playAll(); }

void KP_ScreenFader::send(const char* type) {
  // Either screen may be null and is then passed over.
  if (firstScreen) firstScreen->dispatchEvent(KP_FaderEvent(type, this));
  if (secondScreen) secondScreen->dispatchEvent(KP_FaderEvent(type, this));
  dispatchEvent(KP_FaderEvent(type, this));
}
