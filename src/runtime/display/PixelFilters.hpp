#pragma once
#include <cstdint>

#include "runtime/display/BitmapFilter.hpp"

namespace rt {

// A block of premultiplied ARGB32 pixels in memory (an ArgbImage or a Cairo image surface).
struct PixelView {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels per row
  std::uint32_t& at(int x, int y) const { return pixels[static_cast<long>(y) * stride + x]; }
};

// Premultiplied and straight (un-premultiplied) ARGB32, rounded to the nearest value.
std::uint32_t premultiply(std::uint32_t straight) noexcept;
std::uint32_t unpremultiply(std::uint32_t premultiplied) noexcept;

// Filters on pixels, in place. The colour matrix works on straight colour (un-premultiply,
// apply, clamp to 0..255, premultiply again).
void applyFilter(const PixelView& view, const BitmapFilter& filter);
void applyColorMatrix(const PixelView& view, const ColorMatrixFilter& filter);
void applyGlow(const PixelView& view, const GlowFilter& filter);

// How far, in pixels, a filter draws beyond the content it is given (to each side).
int filterMarginX(const BitmapFilter& filter) noexcept;
int filterMarginY(const BitmapFilter& filter) noexcept;

}  // namespace rt
