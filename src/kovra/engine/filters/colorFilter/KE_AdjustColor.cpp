/*
 * Turns four adjustment values into one 4 x 5 colour matrix, for use as a filter or on a single
 * colour. Each setter rebuilds its own part matrix, and getArray multiplies the four parts into
 * the final one. The constructor sets every part, so a constructed object always has a complete
 * result.
 */
#include "kovra/engine/filters/colorFilter/KE_AdjustColor.hpp"

#include <algorithm>

#include "runtime/lang/Numbers.hpp"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kMiddleLevel = 127;

// Clamping comes before the conversion, so a result such as 300 becomes 255 and cannot spill into
// the neighbouring channel when the colour is packed.
std::uint32_t channel(double value) {
  return static_cast<std::uint32_t>(rt::toInt32(std::clamp(value, 0.0, 255.0)));
}

}  // namespace

// Contrast gain for each whole step from 0 to 100. The steps are uneven, so a value cannot be
// worked out from its index: 50 gives 1, but 100 gives 10.
const std::array<double, 101> KE_AdjustColor::s_arrayOfDeltaIndex = {
    0,    0.01, 0.02, 0.04, 0.05, 0.06, 0.07, 0.08, 0.1,  0.11,      // 0-9
    0.12, 0.14, 0.15, 0.16, 0.17, 0.18, 0.2,  0.21, 0.22, 0.24,      // 10-19
    0.25, 0.27, 0.28, 0.3,  0.32, 0.34, 0.36, 0.38, 0.4,  0.42,      // 20-29
    0.44, 0.46, 0.48, 0.5,  0.53, 0.56, 0.59, 0.62, 0.65, 0.68,      // 30-39
    0.71, 0.74, 0.77, 0.8,  0.83, 0.86, 0.89, 0.92, 0.95, 0.98,      // 40-49
    1,    1.06, 1.12, 1.18, 1.24, 1.3,  1.36, 1.42, 1.48, 1.54,      // 50-59
    1.6,  1.66, 1.72, 1.78, 1.84, 1.9,  1.96, 2,    2.12, 2.25,      // 60-69
    2.37, 2.5,  2.62, 2.75, 2.87, 3,    3.2,  3.4,  3.6,  3.8,       // 70-79
    4,    4.3,  4.7,  4.9,  5,    5.5,  6,    6.5,  6.8,  7,         // 80-89
    7.3,  7.5,  7.8,  8,    8.4,  8.7,  9,    9.4,  9.6,  9.8,  10,  // 90-100
};

rt::ColorMatrixFilter KE_AdjustColor::getFilter(double brightness, double contrast, double saturation,
                                                double hue) {
  rt::ColorMatrixFilter filter;
  if (auto values = KE_AdjustColor(brightness, contrast, saturation, hue).getArray()) filter.matrix = *values;
  return filter;
}

std::uint32_t KE_AdjustColor::getFilteredColor(std::uint32_t color, double brightness, double contrast,
                                               double saturation, double hue) {
  // Each row of five values yields one output channel; the fourth row, for alpha, is not used
  // because the colour carries none.
  const auto& m = getFilter(brightness, contrast, saturation, hue).matrix;
  const double r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
  const std::uint32_t red = channel(m[0] * r + m[1] * g + m[2] * b + m[3] + m[4]);
  const std::uint32_t green = channel(m[5] * r + m[6] * g + m[7] * b + m[8] + m[9]);
  const std::uint32_t blue = channel(m[10] * r + m[11] * g + m[12] * b + m[13] + m[14]);
  return red * 65536 + green * 256 + blue;
}

KE_AdjustColor::KE_AdjustColor(double brightness, double contrast, double saturation, double hue) {
  this->brightness(brightness);
  this->contrast(contrast);
  this->saturation(saturation);
  this->hue(hue);
}

// Starting from the identity keeps a repeated assignment from adding to the previous one, and lets
// brightness and hue skip their matrix entirely for 0.
KE_ColorMatrix& KE_AdjustColor::freshPart(std::optional<KE_ColorMatrix>& part) {
  if (part)
    part->LoadIdentity();
  else
    part.emplace();
  return *part;
}

void KE_AdjustColor::brightness(double value) {
  KE_ColorMatrix& part = freshPart(m_brightnessMatrix);
  if (value != 0) part.SetBrightnessMatrix(value);
}

void KE_AdjustColor::contrast(double value) {
  freshPart(m_contrastMatrix).SetContrastMatrix(contrastLevel(value));
}

void KE_AdjustColor::saturation(double value) {
  freshPart(m_saturationMatrix).SetSaturationMatrix(saturationFactor(value));
}

void KE_AdjustColor::hue(double value) {
  KE_ColorMatrix& part = freshPart(m_hueMatrix);
  if (value != 0) part.SetHueMatrix(value * kPi / 180);
}

// Maps contrast to a level around 127. 50 gives 1 * 127 + 127 = 254, -50 gives 63.5 and -100 gives
// 0. Positive values use a whole table index without interpolation, while negative ones are
// linear.
double KE_AdjustColor::contrastLevel(double contrast) noexcept {
  if (contrast > 0) {
    // The table ends at 100.
    const int index = contrast >= 100 ? 100 : rt::toInt32(contrast);
    return s_arrayOfDeltaIndex[index] * kMiddleLevel + kMiddleLevel;
  }
  if (contrast < 0) return contrast / 100 * kMiddleLevel + kMiddleLevel;
  return kMiddleLevel;
}

// The positive side is steeper: 50 gives 2.5 and 100 gives 4, while -50 gives 0.5 and -100 gives
// 0.
double KE_AdjustColor::saturationFactor(double saturation) noexcept {
  if (saturation > 0) return 1 + 3 * saturation / 100;
  if (saturation < 0) return saturation / 100 + 1;
  return 1;
}

bool KE_AdjustColor::AllValuesAreSet() const noexcept {
  return m_brightnessMatrix && m_contrastMatrix && m_saturationMatrix && m_hueMatrix;
}

std::optional<std::array<double, 20>> KE_AdjustColor::getArray() const {
  if (!AllValuesAreSet()) return std::nullopt;
  return CalculateFinalMatrix().GetFlatArray();
}

// All four parts must be set, as they are dereferenced unchecked; getArray tests this first. The
// order of the list matters, because matrix products do not commute and another order would give
// other colours.
KE_ColorMatrix KE_AdjustColor::CalculateFinalMatrix() const {
  KE_ColorMatrix product;
  for (const auto* part : {&*m_brightnessMatrix, &*m_contrastMatrix, &*m_saturationMatrix, &*m_hueMatrix})
    product.Multiply(part);
  return product;
}
