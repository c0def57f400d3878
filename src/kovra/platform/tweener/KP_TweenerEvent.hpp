#pragma once
#include <string>
#include <string_view>

#include "runtime/lang/Event.hpp"

// Sent by a tweener or a tween pool when it has run empty.
class KP_TweenerEvent : public rt::Event {
  KOVRA_CLASS("kovra.platform.tweener::KP_TweenerEvent", rt::Event)
 public:
  static constexpr std::string_view ALL_TWEENS_FINISHED = "KE_allTweensFinished";

  explicit KP_TweenerEvent(std::string type) : rt::Event(std::move(type), false, false) {}
};
