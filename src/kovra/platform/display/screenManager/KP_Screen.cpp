/*
 * Lets the base class settle the flags and the lock first, so listeners of both events see the
 * final state.
 */
#include "kovra/platform/display/screenManager/KP_Screen.hpp"

#include "kovra/platform/events/KP_ScreenEvent.hpp"

void KP_Screen::componentShowed() {
  KP_ScreenComponent::componentShowed();
  dispatchEvent(KP_ScreenEvent(KP_ScreenEvent::SCREEN_SHOWED, this));
}

void KP_Screen::componentHidden() {
  KP_ScreenComponent::componentHidden();
  dispatchEvent(KP_ScreenEvent(KP_ScreenEvent::SCREEN_HIDDEN, this));
}
