#pragma once
#include <cstdint>

// One of the eight cells around a tile, as a (column, row) offset; rows grow downwards.
class TileSide {
 public:
  std::int32_t col;
  std::int32_t row;

  static const TileSide LEFT;
  static const TileSide RIGHT;
  static const TileSide TOP;
  static const TileSide BOTTOM;
  static const TileSide LEFT_TOP;
  static const TileSide LEFT_BOTTOM;
  static const TileSide RIGHT_TOP;
  static const TileSide RIGHT_BOTTOM;
};

inline constexpr TileSide TileSide::LEFT{-1, 0};
inline constexpr TileSide TileSide::RIGHT{1, 0};
inline constexpr TileSide TileSide::TOP{0, -1};
inline constexpr TileSide TileSide::BOTTOM{0, 1};
inline constexpr TileSide TileSide::LEFT_TOP{-1, -1};
inline constexpr TileSide TileSide::LEFT_BOTTOM{-1, 1};
inline constexpr TileSide TileSide::RIGHT_TOP{1, -1};
inline constexpr TileSide TileSide::RIGHT_BOTTOM{1, 1};
