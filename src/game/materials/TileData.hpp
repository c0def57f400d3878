#pragma once
#include <cstdint>

#include "runtime/lang/ClassInfo.hpp"

// The look of one ground tile: the kind of each quarter (GroundType), its grass (GrassType),
// the grass lock and the stones overlay.
class TileData {
 public:
  std::int32_t quadRU = 0;
  std::int32_t quadRD = 0;
  std::int32_t quadLU = 0;
  std::int32_t quadLD = 0;
  std::int32_t grass = 0;
  // A locked tile gets no grass, and the strips of its neighbours end at it.
  bool lockGrass = false;
  // Written by the views on every draw.
  bool stones = false;

  void clear();

  // The quadrant art of a GroundType; null for E and anything unknown.
  static const rt::ClassInfo* getGroundClass(std::int32_t index);
  // The grass art of a GrassType for a tile in column `col` of its room (the middle piece
  // varies with the column modulo 3); null for E and anything unknown.
  static const rt::ClassInfo* getGrassClass(std::int32_t index, std::uint32_t col);
};
