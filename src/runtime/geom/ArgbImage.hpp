#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace rt {

// A picture in memory: premultiplied ARGB32 in native byte order (0xAARRGGBB per pixel),
// rows of `stride` pixels. Cairo draws in this format; the GPU stage uploads it, un-premultiplying
// where it needs straight alpha.
struct ArgbImage {
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels per row, >= width
  std::vector<std::uint32_t> pixels;

  ArgbImage() = default;
  // A zero fill is value-initialisation, which is one memset: several times faster on a page
  // than filling with a value.
  ArgbImage(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), stride(w), pixels(static_cast<std::size_t>(w) * h) {
    if (fill != 0) std::fill(pixels.begin(), pixels.end(), fill);
  }

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * stride + x]; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * stride + x]; }
  bool empty() const noexcept { return width <= 0 || height <= 0; }
};

}  // namespace rt
