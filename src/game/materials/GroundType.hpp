#pragma once
#include <cstdint>

// What a quarter of a ground cell shows, from its side, vertical and diagonal neighbours.
class GroundType {
 public:
  GroundType() = delete;

  static constexpr std::int32_t E = 0;  // all three are ground: only the tiling texture
  static constexpr std::int32_t F = 1;  // neither side nor vertical: an outer corner
  static constexpr std::int32_t H = 2;  // side only: a top or bottom edge
  static constexpr std::int32_t V = 3;  // vertical only: a left or right edge
  static constexpr std::int32_t A = 4;  // side and vertical but not diagonal: an inner corner
};
