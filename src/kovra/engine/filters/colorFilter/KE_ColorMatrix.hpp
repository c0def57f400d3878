#pragma once
#include <array>
#include <optional>

#include "kovra/engine/filters/colorFilter/KE_DynamicMatrix.hpp"

// A 5 × 5 colour matrix, the identity when made. Row r gives output channel r, column c weighs
// input channel c (red, green, blue, alpha); column 4 is the offset in channel units (0 to 255)
// and row 4 the constant row.
class KE_ColorMatrix : public KE_DynamicMatrix {
 public:
  static constexpr double LUMINANCER = 0.3086;
  static constexpr double LUMINANCEG = 0.6094;
  static constexpr double LUMINANCEB = 0.082;

  KE_ColorMatrix();

  // Adds value to red, green and blue.
  void SetBrightnessMatrix(double value) noexcept;
  // Level 127 is the identity; the colour channels scale by value / 127 about the middle grey.
  void SetContrastMatrix(double value) noexcept;
  // Factor 1 is the identity, 0 a grey image.
  void SetSaturationMatrix(double value) noexcept;
  // Turns the hue by angle (radians) as the hue rotation of SVG colour matrices does.
  void SetHueMatrix(double angle);

  // Rows 0 to 3, row by row: the layout of the display list's colour-matrix filter.
  std::optional<std::array<double, 20>> GetFlatArray() const;
};
