/*
 * Cuts a rectangle into a grid of images, row by row, and gives each one its share of the texture.
 * The container gets plain pointers, so `owned` must keep the images for as long as they are its
 * children.
 */
#include "game/menus/TiledImage.hpp"

#include <algorithm>

#include "runtime/gpu/Container.hpp"
#include "runtime/gpu/Image.hpp"

namespace tiledimage {

void add(rt::gpu::Container& into, const std::shared_ptr<rt::gpu::Texture>& texture, const rt::Rectangle& uv,
         const rt::Rectangle& area, double tile, std::vector<std::unique_ptr<rt::gpu::Image>>& owned) {
  const double uPerUnit = uv.width / area.width, vPerUnit = uv.height / area.height;
  // `tile` must be above 0 or the loops would not end. A width of 600 with tiles of 256 gives
  // columns at 0, 256 and 512, the last cut to 88.
  for (double y = 0; y < area.height; y += tile) {
    for (double x = 0; x < area.width; x += tile) {
      const double x1 = std::min(x + tile, area.width), y1 = std::min(y + tile, area.height);
      auto& image = owned.emplace_back(std::make_unique<rt::gpu::Image>(texture));
      image->setPivotX(0);
      image->setPivotY(0);
      // Corners run top left, top right, bottom left, bottom right.
      const double xs[4] = {x, x1, x, x1}, ys[4] = {y, y, y1, y1};
      for (int corner = 0; corner < 4; ++corner) {
        image->setVertexPosition(corner, area.x + xs[corner], area.y + ys[corner]);
        image->setTexCoords(corner, uv.x + xs[corner] * uPerUnit, uv.y + ys[corner] * vPerUnit);
      }
      image->setTouchable(false);
      into.addChild(image.get());
    }
  }
}

}  // namespace tiledimage
