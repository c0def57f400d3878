#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "kovra/engine/filters/colorFilter/KE_ColorMatrix.hpp"
#include "runtime/display/ColorMatrixFilter.hpp"

// Brightness, contrast and saturation (-100 to 100) and hue (degrees) as one colour matrix:
// a colour is brightened, then contrasted, then saturated, then turned in hue.
class KE_AdjustColor {
 public:
  static rt::ColorMatrixFilter getFilter(double brightness = 0, double contrast = 0, double saturation = 0,
                                         double hue = 0);
  // The colour 0xRRGGBB after the adjustment, each channel limited to 0 to 255.
  static std::uint32_t getFilteredColor(std::uint32_t color, double brightness = 0, double contrast = 0,
                                        double saturation = 0, double hue = 0);

  explicit KE_AdjustColor(double brightness = 0, double contrast = 0, double saturation = 0, double hue = 0);

  // Each assignment replaces what an earlier one of the same part set.
  void brightness(double value);
  // Above 100 counts as 100.
  void contrast(double value);
  void saturation(double value);
  void hue(double value);

  bool AllValuesAreSet() const noexcept;
  // The 20 values of the final matrix; none while a part is missing.
  std::optional<std::array<double, 20>> getArray() const;

 private:
  static const std::array<double, 101> s_arrayOfDeltaIndex;

  static double contrastLevel(double contrast) noexcept;
  static double saturationFactor(double saturation) noexcept;
  // The part matrix, made on the first assignment and reset to the identity on later ones.
  static KE_ColorMatrix& freshPart(std::optional<KE_ColorMatrix>& part);
  KE_ColorMatrix CalculateFinalMatrix() const;

  std::optional<KE_ColorMatrix> m_brightnessMatrix;
  std::optional<KE_ColorMatrix> m_contrastMatrix;
  std::optional<KE_ColorMatrix> m_saturationMatrix;
  std::optional<KE_ColorMatrix> m_hueMatrix;
};
