#pragma once
#include <array>

namespace rt {

// A colour-matrix filter of the display list: 4 rows of 5 (red, green, blue, alpha, offset),
// offsets in channel units 0 to 255.
struct ColorMatrixFilter {
  std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
};

}  // namespace rt
