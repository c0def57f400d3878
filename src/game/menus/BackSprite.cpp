/*
 * Fills itself with tiles that it both owns and shows; the destructor detaches each one before the
 * vector frees it.
 */
#include "game/menus/BackSprite.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/menus/TiledImage.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/gpu/Image.hpp"

BackSprite::BackSprite(double width, double height) {
  tiledimage::add(*this, KP_GpuAssets::getTextureByClass(ArtClasses::byName("BlackTexture")),
                  {0.1, 0.1, 0.8, 0.8}, {0, 0, width, height}, TILE, tiles_);
  setTouchable(false);
}

BackSprite::~BackSprite() {
  for (auto& tile : tiles_) tile->removeFromParent();
}
