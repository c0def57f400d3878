/*
 * Builds 4 by 5 colour matrices and runs pixels through them on the CPU. Each adjustment fills a
 * row-major matrix, with rows for red, green, blue and alpha and an offset in the fifth column,
 * and append folds it into the filter through concat. Values are clamped only in apply, so chained
 * adjustments lose nothing in between.
 */
#include "runtime/gpu/ColorAdjust.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::gpu {
namespace {

constexpr double kLumR = 0.299, kLumG = 0.587, kLumB = 0.114;

void append(ColorMatrixFilter& filter, const std::array<double, 20>& then) {
  filter = ColorAdjust::concat(filter, ColorMatrixFilter{then});
}

std::uint32_t clampChannel(double v) {
  // Written as a negated test so that NaN also gives 0 and never reaches the cast. Halves round
  // up: 127.5 gives 128.
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return static_cast<std::uint32_t>(v + 0.5);
}

}  // namespace

void ColorAdjust::adjustBrightness(ColorMatrixFilter& filter, double value) {
  double o = value * 255;
  append(filter, {1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0});
}

void ColorAdjust::adjustContrast(ColorMatrixFilter& filter, double value) {
  // The offset keeps 128 fixed: value 0.5 gives s = 1.5 and o = -64, so 128 stays 128 and 100
  // becomes 86.
  double s = 1 + value, o = 128 * (1 - s);
  append(filter, {s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

void ColorAdjust::adjustSaturation(ColorMatrixFilter& filter, double value) {
  double s = 1 + value, i = 1 - s;
  // The weights of each colour row sum to i + s = 1, so greys keep their value. At -1, s is 0 and
  // the three rows give the same luminance.
  double r = i * kLumR, g = i * kLumG, b = i * kLumB;
  append(filter, {r + s, g, b, 0, 0, r, g + s, b, 0, 0, r, g, b + s, 0, 0, 0, 0, 0, 1, 0});
}

void ColorAdjust::adjustHue(ColorMatrixFilter& filter, double value) {
  double angle = value * std::numbers::pi;
  double c = std::cos(angle), s = std::sin(angle);
  // The usual hue rotation about the grey axis (luminance 0.213, 0.715, 0.072).
  append(filter, {0.213 + c * 0.787 - s * 0.213,
                  0.715 - c * 0.715 - s * 0.715,
                  0.072 - c * 0.072 + s * 0.928,
                  0,
                  0,
                  0.213 - c * 0.213 + s * 0.143,
                  0.715 + c * 0.285 + s * 0.140,
                  0.072 - c * 0.072 - s * 0.283,
                  0,
                  0,
                  0.213 - c * 0.213 - s * 0.787,
                  0.715 - c * 0.715 + s * 0.715,
                  0.072 + c * 0.928 + s * 0.072,
                  0,
                  0,
                  0,
                  0,
                  0,
                  1,
                  0});
}

ColorMatrixFilter ColorAdjust::concat(const ColorMatrixFilter& first, const ColorMatrixFilter& then) {
  const auto& f = first.matrix;
  const auto& t = then.matrix;
  ColorMatrixFilter out;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      // Works as if first had a fifth row 0 0 0 0 1: the offset of then is kept, and the offsets
      // of first pass through the weights of then.
      double v = col == 4 ? t[row * 5 + 4] : 0;
      for (int k = 0; k < 4; ++k) v += t[row * 5 + k] * f[k * 5 + col];
      out.matrix[row * 5 + col] = v;
    }
  }
  return out;
}

bool ColorAdjust::isIdentity(const ColorMatrixFilter& filter) {
  // An exact comparison: adjustments that cancel out only up to rounding do not count as identity.
  return filter.matrix == ColorMatrixFilter{}.matrix;
}

std::uint32_t ColorAdjust::apply(const ColorMatrixFilter& filter, std::uint32_t pixel) {
  const auto& m = filter.matrix;
  double in[4] = {double((pixel >> 16) & 0xFF), double((pixel >> 8) & 0xFF), double(pixel & 0xFF),
                  double(pixel >> 24)};
  std::uint32_t out[4];
  for (int row = 0; row < 4; ++row)
    out[row] = clampChannel(m[row * 5] * in[0] + m[row * 5 + 1] * in[1] + m[row * 5 + 2] * in[2] +
                            m[row * 5 + 3] * in[3] + m[row * 5 + 4]);
  return (out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2];
}

}  // namespace rt::gpu
