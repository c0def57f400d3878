#pragma once
#include <memory>
#include <vector>

#include "runtime/gpu/Container.hpp"

namespace rt::gpu {
class Image;
}

// The dim layer's picture once it has faded in: the middle 80 % of the `BlackTexture` art in
// each direction (its soft edge left out), stretched over the given size from (0, 0), drawn
// in tiles (TiledImage).
class BackSprite : public rt::gpu::Container {
  KOVRA_CLASS("game.menus::BackSprite", rt::gpu::Container)
 public:
  static constexpr double TILE = 256;

  BackSprite(double width, double height);
  ~BackSprite() override;

 private:
  std::vector<std::unique_ptr<rt::gpu::Image>> tiles_;
};
