/*
 * Applies a colour matrix or a glow to premultiplied pixels in place, and tells how much room a
 * filter needs around its content. The glow copies the alpha into a float plane, blurs it by
 * repeated box passes along rows and then columns, and mixes the tinted result in under the
 * pixels. The margin functions use the same box widths and pass limits as the blur, so the two
 * must change together.
 */
#include "runtime/display/PixelFilters.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {
namespace {

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

std::uint32_t clampByte(double v) {
  if (!(v > 0)) return 0;  // NaN too
  if (v >= 255) return 255;
  return static_cast<std::uint32_t>(std::lround(v));
}

int boxWidth(double blur) {
  // NaN and blurs up to 1 give width 1, which boxPass() takes as nothing to do.
  if (!(blur > 1)) return 1;
  return static_cast<int>(std::lround(std::min(blur, 255.0)));
}

// One pass of a box blur `width` samples wide, centred (an even width takes half of each end
// sample), over `count` values spaced `step` apart; values beyond the ends are 0.
void boxPass(float* values, int count, long step, int width, std::vector<double>& prefix) {
  if (width <= 1) return;
  prefix.assign(static_cast<std::size_t>(count) + 1, 0.0);
  // prefix[n] is the sum of the first n values, so a window costs one subtraction whatever its
  // width, and the values can be overwritten while later windows still need them.
  for (int i = 0; i < count; ++i) prefix[i + 1] = prefix[i] + values[i * step];
  int reach = (width - 1) / 2;
  // Width 4 gives reach 1: three full samples and two halves at distance 2, together 4.
  double endWeight = width % 2 == 0 ? 0.5 : 0.0;
  auto sample = [&](int i) { return i >= 0 && i < count ? prefix[i + 1] - prefix[i] : 0.0; };
  for (int i = 0; i < count; ++i) {
    int lo = std::max(0, i - reach), hi = std::min(count, i + reach + 1);
    double sum = prefix[hi] - prefix[lo];
    if (endWeight > 0) sum += endWeight * (sample(i - reach - 1) + sample(i + reach + 1));
    values[i * step] = static_cast<float>(sum / width);
  }
}

}  // namespace

std::uint32_t premultiply(std::uint32_t s) noexcept {
  std::uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return 0;
  // Adding 127 rounds to the nearest value: channel 200 at alpha 128 becomes 100. unpremultiply()
  // turns that into 199, so a round trip can lose a step.
  auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (mul(channel(s, 16)) << 16) | (mul(channel(s, 8)) << 8) | mul(channel(s, 0));
}

std::uint32_t unpremultiply(std::uint32_t p) noexcept {
  std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  // A channel greater than its alpha would come out above 255 and spill into its neighbour, hence
  // the cap.
  auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (div(channel(p, 16)) << 16) | (div(channel(p, 8)) << 8) | div(channel(p, 0));
}

void applyColorMatrix(const PixelView& view, const ColorMatrixFilter& filter) {
  const auto& m = filter.matrix;
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      std::uint32_t& px = view.at(x, y);
      std::uint32_t s = unpremultiply(px);
      double r = channel(s, 16), g = channel(s, 8), b = channel(s, 0), a = channel(s, 24);
      // Each output channel has five entries: factors for red, green, blue and alpha, then an
      // offset in 0..255 units. A fully transparent pixel reads as all zeros, so only the offsets
      // can colour it.
      auto row = [&](int i) { return m[i] * r + m[i + 1] * g + m[i + 2] * b + m[i + 3] * a + m[i + 4]; };
      std::uint32_t out = (clampByte(row(15)) << 24) | (clampByte(row(0)) << 16) | (clampByte(row(5)) << 8) |
                          clampByte(row(10));
      px = premultiply(out);
    }
  }
}

void applyGlow(const PixelView& view, const GlowFilter& filter) {
  int w = view.width, h = view.height;
  if (w <= 0 || h <= 0) return;
  std::vector<float> glow(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      glow[static_cast<std::size_t>(y) * w + x] = channel(view.at(x, y), 24) / 255.0f;

  std::vector<double> prefix;
  int passes = std::clamp(filter.quality, 1, 15);
  int bx = boxWidth(filter.blurX), by = boxWidth(filter.blurY);
  for (int p = 0; p < passes; ++p) {
    for (int y = 0; y < h; ++y) boxPass(glow.data() + static_cast<std::size_t>(y) * w, w, 1, bx, prefix);
    for (int x = 0; x < w; ++x) boxPass(glow.data() + x, h, w, by, prefix);
  }

  double strength = std::max(0.0, filter.strength), opacity = std::clamp(filter.alpha, 0.0, 1.0);
  double cr = channel(filter.color, 16), cg = channel(filter.color, 8), cb = channel(filter.color, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A blurred alpha of 0.3 with strength 2 and filter alpha 0.5 gives 0.6, then 0.3.
      double ga = std::min(1.0, glow[static_cast<std::size_t>(y) * w + x] * strength) * opacity;
      std::uint32_t& px = view.at(x, y);
      double keep = 1.0 - channel(px, 24) / 255.0;  // the source goes over the glow
      auto mix = [&](int shift, double glowChannel) {
        return clampByte(channel(px, shift) + glowChannel * ga * keep);
      };
      px = (mix(24, 255) << 24) | (mix(16, cr) << 16) | (mix(8, cg) << 8) | mix(0, cb);
    }
  }
}

void applyFilter(const PixelView& view, const BitmapFilter& filter) {
  std::visit(
      [&](const auto& f) {
        using F = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<F, ColorMatrixFilter>)
          applyColorMatrix(view, f);
        else
          applyGlow(view, f);
      },
      filter);
}

namespace {
int glowMargin(const BitmapFilter& filter, double GlowFilter::*blur) {
  const GlowFilter* glow = std::get_if<GlowFilter>(&filter);
  if (!glow) return 0;
  // For blur 6 a pass reaches 3 pixels and is allowed 4; quality 2 makes the margin 8.
  return std::clamp(glow->quality, 1, 15) * (boxWidth(glow->*blur) / 2 + 1);
}
}  // namespace

int filterMarginX(const BitmapFilter& filter) noexcept { return glowMargin(filter, &GlowFilter::blurX); }
int filterMarginY(const BitmapFilter& filter) noexcept { return glowMargin(filter, &GlowFilter::blurY); }

}  // namespace rt
