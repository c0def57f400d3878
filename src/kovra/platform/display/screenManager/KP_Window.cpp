/*
 * Sends close requests and the ends of both animations as events, after the window's own flags are
 * up to date.
 */
#include "kovra/platform/display/screenManager/KP_Window.hpp"

#include "kovra/platform/events/KP_WindowEvent.hpp"

void KP_Window::closeWindow() {
  // Set first, because a hide without tweens reaches windowHidden() within the dispatch, and that
  // reads closed().
  closed_ = true;
  dispatchEvent(KP_WindowEvent(KP_WindowEvent::CLOSE_WINDOW, this));
}

void KP_Window::setPrev(KP_Window* window) {
  prev_ = window;
  if (window) window->next_ = this;
}

void KP_Window::setNext(KP_Window* window) {
  next_ = window;
  if (window) window->prev_ = this;
}

void KP_Window::componentShowed() {
  KP_ScreenComponent::componentShowed();
  dispatchEvent(KP_WindowEvent(KP_WindowEvent::WINDOW_SHOWED, this));
}

void KP_Window::componentHidden() {
  KP_ScreenComponent::componentHidden();
  dispatchEvent(KP_WindowEvent(KP_WindowEvent::WINDOW_HIDDEN, this));
}
