#pragma once
#include <string>

#include "runtime/lang/Event.hpp"

class KP_Window;

// The window traffic of the screen manager: a component asks for a window by name, a window
// asks to close, the manager and the windows report their steps with the window.
class KP_WindowEvent : public rt::Event {
  KOVRA_CLASS("kovra.platform.events::KP_WindowEvent", rt::Event)
 public:
  static constexpr const char* OPEN_WINDOW = "openWindow";
  static constexpr const char* CLOSE_WINDOW = "closeWindow";
  static constexpr const char* SHOW_WINDOW = "showWindow";
  static constexpr const char* HIDE_WINDOW = "hideWindow";
  static constexpr const char* WINDOW_SHOWED = "windowShowed";
  static constexpr const char* WINDOW_HIDDEN = "windowHidden";

  explicit KP_WindowEvent(std::string type, KP_Window* window = nullptr, std::string name = {})
      : rt::Event(std::move(type)), name(std::move(name)), window(window) {}

  std::string name;
  KP_Window* window;
};
