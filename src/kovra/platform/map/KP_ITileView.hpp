#pragma once
#include <cstdint>

#include "runtime/geom/Rectangle.hpp"

class KP_Tile;

// How tiles, materials and the level loader drive a tile's view without knowing its back end.
class KP_ITileView {
 public:
  virtual ~KP_ITileView() = default;

  // Draws the tile's art (chosen by its material, shape and art index), replacing what the
  // previous call drew.
  virtual void redraw(KP_Tile& tile) = 0;
  // Puts the view's origin at the tile's world pixel position inside its layer.
  virtual void setPosition(std::int32_t x, std::int32_t y) = 0;
  // Detaches the view from its parent and returns it to its class's free list.
  virtual void dispose() = 0;
  // The bounds of what the view shows, in the view's own coordinates.
  virtual rt::Rectangle rect() const = 0;
  virtual double alpha() const = 0;
  virtual void setAlpha(double value) = 0;
};
