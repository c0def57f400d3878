#pragma once
#include <cstdint>

// The grass strip along the top of a ground tile.
class GrassType {
 public:
  GrassType() = delete;

  static constexpr std::int32_t E = 0;  // none
  static constexpr std::int32_t F = 1;  // a piece with both ends
  static constexpr std::int32_t C = 2;  // a middle piece, varied by column
  static constexpr std::int32_t L = 3;  // the left end of a strip
  static constexpr std::int32_t R = 4;  // the right end of a strip
};
