#pragma once
#include <string>

#include "runtime/lang/Event.hpp"

class KP_ScreenFader;

// The start, middle and end of a change of screens; `fader` is null when the screens swap
// without one.
class KP_FaderEvent : public rt::Event {
  KOVRA_CLASS("kovra.platform.events::KP_FaderEvent", rt::Event)
 public:
  static constexpr const char* START_FADE = "startFade";
  static constexpr const char* MIDDLE_FADE = "middleFade";
  static constexpr const char* STOP_FADE = "stopFade";

  explicit KP_FaderEvent(std::string type, KP_ScreenFader* fader = nullptr)
      : rt::Event(std::move(type)), fader(fader) {}

  KP_ScreenFader* fader;
};
