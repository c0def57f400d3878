#pragma once
#include "runtime/gpu/Image.hpp"

// The dim layer's picture once it has faded in: the middle 80 % of the `BlackTexture` art in
// each direction (its soft edge left out), stretched over the given size from (0, 0).
class BackSprite : public rt::gpu::Image {
  KOVRA_CLASS("game.menus::BackSprite", rt::gpu::Image)
 public:
  BackSprite(double width, double height);
};
