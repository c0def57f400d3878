/*
 * Writes the cells for brightness, contrast, saturation and hue, and flattens the upper four rows
 * for a filter. The setters overwrite cells instead of multiplying onto them, so two effects set
 * on one object displace each other where they share cells. To chain effects, fill one matrix for
 * each and join them with the inherited Multiply.
 */
#include "kovra/engine/filters/colorFilter/KE_ColorMatrix.hpp"

#include <cmath>

namespace {

constexpr int kOffsetColumn = 4;

// A 3 × 3 matrix of KE_DynamicMatrix from its rows.
KE_DynamicMatrix matrix3(const double (&cells)[3][3]) {
  KE_DynamicMatrix m(3, 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m.SetValue(r, c, cells[r][c]);
  return m;
}

}  // namespace

KE_ColorMatrix::KE_ColorMatrix() : KE_DynamicMatrix(5, 5) { LoadIdentity(); }

void KE_ColorMatrix::SetBrightnessMatrix(double value) noexcept {
  if (!hasCells()) return;
  for (int r = 0; r < 3; ++r) SetValue(r, kOffsetColumn, value);
}

void KE_ColorMatrix::SetContrastMatrix(double value) noexcept {
  if (!hasCells()) return;
  for (int r = 0; r < 3; ++r) {
    SetValue(r, r, value / 127);
    SetValue(r, kOffsetColumn, 0.5 * (127 - value));
  }
}

void KE_ColorMatrix::SetSaturationMatrix(double value) noexcept {
  if (!hasCells()) return;
  const double inverse = 1 - value;
  for (int r = 0; r < 3; ++r) {
    SetValue(r, 0, inverse * LUMINANCER);
    SetValue(r, 1, inverse * LUMINANCEG);
    SetValue(r, 2, inverse * LUMINANCEB);
    // The diagonal cell already holds its luminance weight, so this must follow the three writes
    // above. Factor 0.5 makes row 0 0.6543, 0.3047, 0.041; the sum of 1 keeps greys unchanged.
    SetValue(r, r, GetValue(r, r) + value);
  }
}

void KE_ColorMatrix::SetHueMatrix(double angle) {
  if (!hasCells()) return;
  LoadIdentity();
  KE_DynamicMatrix hue = matrix3({{0.213, 0.715, 0.072}, {0.213, 0.715, 0.072}, {0.213, 0.715, 0.072}});
  KE_DynamicMatrix cosine =
      matrix3({{0.787, -0.715, -0.072}, {-0.213, 0.285, -0.072}, {-0.213, -0.715, 0.928}});
  KE_DynamicMatrix sine = matrix3({{-0.213, -0.715, 0.928}, {0.143, 0.140, -0.283}, {-0.787, 0.715, 0.072}});
  // At angle 0 the cosine part counts in full and the sine part vanishes: 0.213 + 0.787 = 1 and
  // 0.715 - 0.715 = 0, the identity.
  cosine.MultiplyNumber(std::cos(angle));
  sine.MultiplyNumber(std::sin(angle));
  hue.Add(&cosine);
  hue.Add(&sine);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) SetValue(r, c, hue.GetValue(r, c));
}

std::optional<std::array<double, 20>> KE_ColorMatrix::GetFlatArray() const {
  if (!hasCells()) return std::nullopt;
  std::array<double, 20> flat{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) flat[r * 5 + c] = GetValue(r, c);
  return flat;
}
