/*
 * Cuts one texture into a grid of images that share it, each showing its own part through its
 * corner positions and texture coordinates. Everything happens in the constructor, and the
 * destructor only takes the tiles down.
 */
#include "game/menus/MenuBackdrop.hpp"

#include <algorithm>

#include "game/assets/ArtClasses.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/gpu/Image.hpp"
#include "runtime/gpu/Texture.hpp"

MenuBackdrop::MenuBackdrop(std::string_view art) : KP_ViewContainer(staticClassInfo()) {
  // Outside GPU mode the container stays empty and tiles() is 0.
  if (!gpuMode) return;
  std::shared_ptr<rt::gpu::Texture> texture = KP_GpuAssets::getTextureByClass(ArtClasses::byName(art));
  // In the texture's own points, from the frame's top-left corner, where its pixels lie.
  const double left = texture->frame() ? -texture->frame()->x : 0;
  const double top = texture->frame() ? -texture->frame()->y : 0;
  const double fw = texture->frameWidth(), fh = texture->frameHeight();
  // TILE is in pixels but the loops run in points: at scale 2 a step is 128 points.
  const double step = TILE / texture->scale();
  for (double y = 0; y < texture->height(); y += step) {
    for (double x = 0; x < texture->width(); x += step) {
      const double x0 = left + x, y0 = top + y;
      // The last column is cut at the picture's edge: with a width of 600 and a step of 256 the
      // tiles are 256, 256 and 88 wide.
      const double x1 = left + std::min(x + step, texture->width());
      const double y1 = top + std::min(y + step, texture->height());
      auto& tile = tiles_.emplace_back(std::make_unique<rt::gpu::Image>(texture));
      // Corners are given in whole-picture coordinates, so all tiles take the picture's pivot and
      // line up without being positioned.
      tile->setPivotX(texture->pivotX());
      tile->setPivotY(texture->pivotY());
      const double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
      for (int corner = 0; corner < 4; ++corner) {
        tile->setVertexPosition(corner, xs[corner], ys[corner]);
        // Divided by the frame's size, not the texture's, because x0 and y0 count from the frame's
        // corner.
        tile->setTexCoords(corner, xs[corner] / fw, ys[corner] / fh);
      }
      tile->setTouchable(false);
      gpuContainer()->addChild(tile.get());
    }
  }
}

MenuBackdrop::~MenuBackdrop() {
  // Tiles leave the GPU container before tiles_ destroys them.
  for (auto& tile : tiles_) tile->removeFromParent();
}
