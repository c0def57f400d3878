#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "runtime/lang/Event.hpp"

// The events of the start-up baking: an atlas has drawn one clip or all of them, or the loader
// reports its progress as a fraction in `value`. They neither bubble nor can be cancelled.
class KP_RenderEvent : public rt::Event {
  KOVRA_CLASS("kovra.platform.render::KP_RenderEvent", rt::Event)
 public:
  static constexpr std::string_view SPRITE_RENDERED = "spriteRendered";
  static constexpr std::string_view RENDER_COMPLETE = "renderComplete";
  static constexpr std::string_view RENDER_PROGRESS = "renderProgress";

  explicit KP_RenderEvent(std::string_view type, double value = 0)
      : rt::Event(std::string(type)), value(value) {}

  std::unique_ptr<KP_RenderEvent> clone() const { return std::make_unique<KP_RenderEvent>(type(), value); }

  // The share of clips drawn so far (RENDER_PROGRESS); 0 for the other two.
  double value;
};
