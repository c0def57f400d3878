#pragma once
#include <cstdint>

#include "runtime/display/ColorMatrixFilter.hpp"

namespace rt::gpu {

// The GPU stage's colour adjustments on a colour-matrix filter. Each takes -1 to 1 (0 changes
// nothing) and acts after what the filter already does:
//   brightness: adds value x 255 to red, green and blue;
//   contrast:   scales the distance from mid-grey by 1 + value;
//   saturation: blends with the luminance grey, 0 at -1, doubled at 1;
//   hue:        turns the hue by value x 180 degrees.
class ColorAdjust {
 public:
  static void adjustBrightness(ColorMatrixFilter& filter, double value);
  static void adjustContrast(ColorMatrixFilter& filter, double value);
  static void adjustSaturation(ColorMatrixFilter& filter, double value);
  static void adjustHue(ColorMatrixFilter& filter, double value);

  // A filter doing `first`, then `then`.
  static ColorMatrixFilter concat(const ColorMatrixFilter& first, const ColorMatrixFilter& then);
  static bool isIdentity(const ColorMatrixFilter& filter);
  // One straight-alpha 0xAARRGGBB pixel through the filter, each channel clamped to 0 to 255.
  static std::uint32_t apply(const ColorMatrixFilter& filter, std::uint32_t pixel);
};

}  // namespace rt::gpu
