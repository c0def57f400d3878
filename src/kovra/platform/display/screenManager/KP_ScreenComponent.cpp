/*
 * Ties a component's animation flags and touch lock to its own tweener. Starting a show or hide
 * sets a one-shot completion callback, and componentShowed() or componentHidden() drops it and
 * settles the flags, whether the tweener or the screen manager calls them.
 */
#include "kovra/platform/display/screenManager/KP_ScreenComponent.hpp"

#include "kovra/platform/events/KP_GameEvent.hpp"
#include "kovra/platform/events/KP_ScreenEvent.hpp"
#include "kovra/platform/events/KP_WindowEvent.hpp"

KP_ScreenComponent::KP_ScreenComponent(const rt::ClassInfo& built)
    : KP_ViewContainer(built), tweener_(std::make_unique<KP_Tweener>()) {}

KP_ScreenComponent::~KP_ScreenComponent() { tweener_->destroy(); }

void KP_ScreenComponent::update() { tweener_->update(); }

void KP_ScreenComponent::dispatchGameEvent(const std::string& type, std::shared_ptr<rt::DynamicRecord> args) {
  // Without a target the command is dropped, but the component is locked all the same.
  if (eventDispatcher_) eventDispatcher_->dispatchEvent(KP_GameEvent(type, std::move(args)));
  setLocked(true);
}

void KP_ScreenComponent::changeScreen(const std::string& screenName) {
  dispatchEvent(KP_ScreenEvent(KP_ScreenEvent::CHANGE_SCREEN, nullptr, screenName));
  setLocked(true);
}

void KP_ScreenComponent::openWindow(const std::string& windowName) {
  dispatchEvent(KP_WindowEvent(KP_WindowEvent::OPEN_WINDOW, nullptr, windowName));
  setLocked(true);
}

void KP_ScreenComponent::addShowedCallback() {
  isHidden_ = false;
  isAnimatied_ = true;
  tweener_->addCompleteCallback([this] { componentShowed(); });
}

void KP_ScreenComponent::addHiddenCallback() {
  // Touches are blocked from the start of a hide; addShowedCallback() leaves the lock to the
  // manager.
  setLocked(true);
  isAnimatied_ = true;
  tweener_->addCompleteCallback([this] { componentHidden(); });
}

void KP_ScreenComponent::componentShowed() {
  // Ended at once (no tweens), the one-shot callback is still set: drop it, so later tweens of
  // the component do not end the animation a second time.
  tweener_->addCompleteCallback(nullptr);
  isAnimatied_ = false;
  setLocked(false);
}

void KP_ScreenComponent::componentHidden() {
  tweener_->addCompleteCallback(nullptr);
  // Set before a subclass sends its hidden event, because the manager's nextStep() reads
  // isHidden() while handling it.
  isHidden_ = true;
  isAnimatied_ = false;
  setLocked(false);
}

void KP_ScreenComponent::clearTweener() { tweener_->clear(); }
