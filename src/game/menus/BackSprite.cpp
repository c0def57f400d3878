#include "game/menus/BackSprite.hpp"

#include "game/assets/ArtClasses.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"

BackSprite::BackSprite(double width, double height)
    : rt::gpu::Image(KP_GpuAssets::getTextureByClass(ArtClasses::byName("BlackTexture"))) {
  setPivotX(0);
  setPivotY(0);
  setVertexPosition(TopLeft, 0, 0);
  setVertexPosition(TopRight, width, 0);
  setVertexPosition(BottomLeft, 0, height);
  setVertexPosition(BottomRight, width, height);
  setTexCoords(TopLeft, 0.1, 0.1);
  setTexCoords(TopRight, 0.9, 0.1);
  setTexCoords(BottomLeft, 0.1, 0.9);
  setTexCoords(BottomRight, 0.9, 0.9);
  setTouchable(false);
}
