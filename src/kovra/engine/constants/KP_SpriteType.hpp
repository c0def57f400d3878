/*
 * Names the kinds of display object as compile-time strings, in a class that cannot be
 * instantiated.
 */
#pragma once
#include <string_view>

// Display object types.
class KP_SpriteType {
 public:
  KP_SpriteType() = delete;

  static constexpr std::string_view VECTOR_SPRITE = "vectorSprite";
  static constexpr std::string_view BITMAP_SPRITE = "bitmapSprite";
  static constexpr std::string_view BITMAP_CLIP = "bitmapClip";
  static constexpr std::string_view BITMAP_BUTTON = "bitmapButton";
  static constexpr std::string_view KOVRA_CLIP = "kovraClip";
  // The text does not follow the constant's name, so compare with the constant and not with a
  // string spelled from it.
  static constexpr std::string_view SCALABLE_SPRITE = "kovraSprite";
  static constexpr std::string_view ROTATING_SPRITE = "rotatingSprite";
};
