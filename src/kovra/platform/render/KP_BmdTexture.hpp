#pragma once
#include <memory>
#include <optional>

#include "runtime/display/BitmapData.hpp"
#include "runtime/geom/Rectangle.hpp"

// One frame of display-list art: the frame's pixels (pixel (0, 0) is its top-left corner) and
// its rectangle: x and y are the offset of that corner from the art's registration point,
// width and height the frame's size in pixels.
class KP_BmdTexture {
 public:
  KP_BmdTexture(std::unique_ptr<rt::BitmapData> frameBitmap, const rt::Rectangle& frameRect)
      : bitmapData(std::move(frameBitmap)), rect(frameRect) {}

  // A 1 by 1 opaque white frame at (0, 0).
  static const KP_BmdTexture& EMPTY_FRAME();

  // Releases the pixels; afterwards the frame has neither bitmap nor rectangle.
  void destroy() noexcept;
  // A frame with a copy of the pixels and of the rectangle.
  std::unique_ptr<KP_BmdTexture> clone() const;

  std::unique_ptr<rt::BitmapData> bitmapData;
  std::optional<rt::Rectangle> rect;
};
