#pragma once
#include <string_view>

// Layer types; a layer sets itself up by its type.
class KP_LayerType {
 public:
  KP_LayerType() = delete;

  static constexpr std::string_view BACKGROUND = "background";
  static constexpr std::string_view MATERIAL = "material";
  static constexpr std::string_view SPRITES = "sprites";
  static constexpr std::string_view OBJECTS = "objects";
  static constexpr std::string_view PHYSIC = "physic";
};
