#pragma once
#include <cstdint>

namespace rt::gpu {

// Conversions of one 0xAARRGGBB pixel between premultiplied alpha (Cairo, rt::ArgbImage) and
// straight alpha (every GPU texture), so that all SDL renderers blend textures the same way.
class StraightAlpha {
 public:
  static std::uint32_t fromPremultiplied(std::uint32_t pixel) noexcept {
    std::uint32_t a = pixel >> 24;
    if (a == 255) return pixel;
    if (a == 0) return 0;
    return (a << 24) | (channel(pixel >> 16, a) << 16) | (channel(pixel >> 8, a) << 8) | channel(pixel, a);
  }

  static std::uint32_t toPremultiplied(std::uint32_t pixel) noexcept {
    std::uint32_t a = pixel >> 24;
    if (a == 255) return pixel;
    if (a == 0) return 0;
    auto mul = [a](std::uint32_t c) { return ((c & 0xFFu) * a + 127) / 255; };
    return (a << 24) | (mul(pixel >> 16) << 16) | (mul(pixel >> 8) << 8) | mul(pixel);
  }

 private:
  static std::uint32_t channel(std::uint32_t c, std::uint32_t a) noexcept {
    std::uint32_t v = ((c & 0xFFu) * 255 + a / 2) / a;
    return v > 255 ? 255 : v;
  }
};

}  // namespace rt::gpu
