#pragma once
#include <optional>

#include "runtime/display/ColorMatrixFilter.hpp"

// A view's colour filter, made for the active back end from brightness, contrast and
// saturation in percent (-100 to 100) and hue in degrees (-180 to 180).
class KP_ViewColorMatrix {
 public:
  explicit KP_ViewColorMatrix(int brightness = 0, int contrast = 0, int saturation = 0, int hue = 0);

  std::optional<rt::ColorMatrixFilter> bmdColorMatrix;  // display-list mode only
  std::optional<rt::ColorMatrixFilter> gpuColorMatrix;  // GPU mode only
};
