#pragma once
#include <cstdint>

namespace rt {

// A glow: the object's alpha, blurred, tinted with `color` and drawn under the object.
// Blur sizes are box widths in pixels of the picture the object is drawn into (they do not
// scale with the object); `quality` is the number of box passes; `strength` multiplies the
// blurred alpha before it is clamped.
struct GlowFilter {
  std::uint32_t color = 0xFF0000;  // 0xRRGGBB
  double alpha = 1;
  double blurX = 6;
  double blurY = 6;
  double strength = 2;
  int quality = 1;
};

}  // namespace rt
