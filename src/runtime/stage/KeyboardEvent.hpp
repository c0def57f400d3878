#pragma once
#include <cstdint>
#include <string>

#include "runtime/lang/Event.hpp"

namespace rt {

// A key went down or up. Key codes are the runtime's (65 to 90 for A to Z, 37 to 40 for the
// arrows, 112 for F1), whatever the platform's own codes are.
class KeyboardEvent : public Event {
  KOVRA_CLASS("flash.events::KeyboardEvent", Event)
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  KeyboardEvent(std::string type, std::uint32_t keyCode, std::uint32_t charCode = 0, bool repeat = false)
      : Event(std::move(type), true), keyCode_(keyCode), charCode_(charCode), repeat_(repeat) {}

  std::uint32_t keyCode() const noexcept { return keyCode_; }
  // The character the key types without modifiers (0 for keys that type none).
  std::uint32_t charCode() const noexcept { return charCode_; }
  // True for the repeats of a held key.
  bool repeat() const noexcept { return repeat_; }
  bool shiftKey = false;
  bool ctrlKey = false;
  bool altKey = false;

 private:
  std::uint32_t keyCode_;
  std::uint32_t charCode_;
  bool repeat_;
};

}  // namespace rt
