#pragma once

namespace rt {

// The runtime display list's colour transform: each channel is multiplied, then offset.
struct ColorTransform {
  double redMultiplier = 1;
  double greenMultiplier = 1;
  double blueMultiplier = 1;
  double alphaMultiplier = 1;
  double redOffset = 0;
  double greenOffset = 0;
  double blueOffset = 0;
  double alphaOffset = 0;
  friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

}  // namespace rt
