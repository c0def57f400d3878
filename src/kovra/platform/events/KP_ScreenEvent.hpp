#pragma once
#include <string>

#include "runtime/lang/Event.hpp"

class KP_Screen;

// The screen traffic of the screen manager: a component asks for a screen by name, the manager
// and the screens report their steps with the screen.
class KP_ScreenEvent : public rt::Event {
  KOVRA_CLASS("kovra.platform.events::KP_ScreenEvent", rt::Event)
 public:
  static constexpr const char* CHANGE_SCREEN = "changeScreen";
  static constexpr const char* SHOW_SCREEN = "showScreen";
  static constexpr const char* HIDE_SCREEN = "hideScreen";
  static constexpr const char* SCREEN_HIDDEN = "screenHidden";
  static constexpr const char* SCREEN_SHOWED = "screenShowed";

  explicit KP_ScreenEvent(std::string type, KP_Screen* screen = nullptr, std::string name = {})
      : rt::Event(std::move(type)), name(std::move(name)), screen(screen) {}

  std::string name;
  KP_Screen* screen;
};
