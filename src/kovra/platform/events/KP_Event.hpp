#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "runtime/lang/Event.hpp"

class KP_GameObject;

// The framework's object and room notifications. Delivered on the object that sends them,
// without bubbling and without cancelling.
class KP_Event : public rt::Event {
  KOVRA_CLASS("kovra.platform.events::KP_Event", rt::Event)
 public:
  static constexpr std::string_view CHANGE_ROOM = "kp_changeRoom";
  static constexpr std::string_view CREATE_OBJECT = "kp_createObject";
  // Sent on the level's shared dispatcher whenever an object's hot-update switch is written.
  static constexpr std::string_view UPDATE_OBJECT = "kp_updateObject";
  // Sent on the object itself when its destructor() starts.
  static constexpr std::string_view DESTROY_OBJECT = "kp_destroyObject";

  struct Args {
    KP_GameObject* object = nullptr;
  };

  std::optional<Args> args;

  explicit KP_Event(std::string_view type, std::optional<Args> args = std::nullopt)
      : rt::Event(std::string(type)), args(args) {}

  // The object of the arguments, or null without arguments.
  KP_GameObject* object() const noexcept { return args ? args->object : nullptr; }
};
