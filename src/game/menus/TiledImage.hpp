#pragma once
#include <memory>
#include <vector>

#include "runtime/geom/Rectangle.hpp"

namespace rt::gpu {
class Container;
class Image;
class Texture;
}  // namespace rt::gpu

// A picture stretched over a large area, drawn as tiles of at most `tile` units a side: the
// software renderer maps the texture of a triangle that is large on the screen wrongly (and
// can crash on one), and the menu backdrop and the dim layer cover the whole screen.
namespace tiledimage {

// Images of the part `uv` of the texture (frame coordinates, 0 to 1 across its frame) over
// `area` of `into` (in its space), put on top of it; `owned` keeps them.
void add(rt::gpu::Container& into, const std::shared_ptr<rt::gpu::Texture>& texture, const rt::Rectangle& uv,
         const rt::Rectangle& area, double tile, std::vector<std::unique_ptr<rt::gpu::Image>>& owned);

}  // namespace tiledimage
