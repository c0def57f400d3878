#pragma once
#include "kovra/platform/display/screenManager/KP_ScreenComponent.hpp"

// A window over the current screen. closeWindow() asks the screen manager to take it away; it
// stays on screen until its hide animation has run. Reports the end of its animations with
// "windowShowed" and "windowHidden".
class KP_Window : public KP_ScreenComponent {
  KOVRA_CLASS("kovra.platform.display.screenManager::KP_Window", KP_ScreenComponent)
 public:
  explicit KP_Window(const rt::ClassInfo& built = staticClassInfo()) : KP_ScreenComponent(built) {}

  void closeWindow();
  // False while the window is shown, true once it asked to close.
  bool closed() const noexcept { return closed_; }

  // Neighbour links; setting one also links the other window back. Nothing uses them.
  KP_Window* prev() const noexcept { return prev_; }
  KP_Window* next() const noexcept { return next_; }
  void setPrev(KP_Window* window);
  void setNext(KP_Window* window);

 protected:
  void componentShowed() final;
  void componentHidden() final;

 private:
  friend class KP_ScreenManager;
  bool closed_ = true;
  KP_Window* prev_ = nullptr;
  KP_Window* next_ = nullptr;
};
