#pragma once
#include <string_view>

// Level object types, as level files write them.
class KP_ObjectType {
 public:
  KP_ObjectType() = delete;

  static constexpr std::string_view SIMPLE_OBJECT = "simple_object";
  static constexpr std::string_view PHYSIC_OBJECT = "physic_object";
  static constexpr std::string_view SPRITE_OBJECT = "sprite_object";
  static constexpr std::string_view KOVRA_OBJECT = "kovra_object";
};
