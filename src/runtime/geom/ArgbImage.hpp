#pragma once
#include <cstdint>
#include <vector>

#include "runtime/geom/DefaultInitAllocator.hpp"

namespace rt {

// A picture in memory: premultiplied ARGB32 in native byte order (0xAARRGGBB per pixel),
// rows of `stride` pixels. Cairo draws in this format; the GPU stage uploads it, un-premultiplying
// where it needs straight alpha.
struct ArgbImage {
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels per row, >= width
  std::vector<std::uint32_t, DefaultInitAllocator<std::uint32_t>> pixels;

  ArgbImage() = default;
  ArgbImage(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), stride(w), pixels(static_cast<std::size_t>(w) * h, fill) {}

  // A picture whose pixels hold whatever the memory held: only for one that is written in full
  // before it is read.
  static ArgbImage uncleared(int w, int h) {
    ArgbImage image;
    image.width = image.stride = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * h);
    return image;
  }

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * stride + x]; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * stride + x]; }
  bool empty() const noexcept { return width <= 0 || height <= 0; }
};

}  // namespace rt
