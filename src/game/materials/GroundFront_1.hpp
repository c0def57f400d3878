#pragma once
#include "game/materials/GroundMaterial.hpp"

// The levels' ground: material "Ground_1", tile code letter "A", tiling texture Texture_1.
class GroundFront_1 : public GroundMaterial {
  KOVRA_CLASS("game.materials::GroundFront_1", GroundMaterial)
 public:
  GroundFront_1();
};
