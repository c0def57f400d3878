#pragma once
#include "runtime/lang/Event.hpp"

// What a menu control tells its owner, dispatched on the control itself: "buttonPressed" when
// a touch begins on it, "buttonTriggered" when its press animation reaches its fixed point.
class ButtonEvent : public rt::Event {
  KOVRA_CLASS("game.menus::ButtonEvent", rt::Event)
 public:
  static constexpr const char* PRESSED = "buttonPressed";
  static constexpr const char* RELEASED = "buttonReleased";
  static constexpr const char* TRIGGERED = "buttonTriggered";

  explicit ButtonEvent(const char* type) : rt::Event(type) {}
};
