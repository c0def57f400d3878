#pragma once
#include <cmath>

#include "runtime/geom/Rectangle.hpp"

namespace rt::detail {

// A rectangle of whole pixels by its edges; right and bottom lie just outside it.
struct PixelArea {
  int left = 0, top = 0, right = 0, bottom = 0;

  bool empty() const noexcept { return right <= left || bottom <= top; }
  bool overlaps(const PixelArea& other) const noexcept {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }

  // `r` cut to a w × h picture, its fractional edges rounded to whole pixels.
  static PixelArea cut(const Rectangle& r, int w, int h) {
    auto edge = [](double v, int limit) {
      if (!(v > 0)) return 0;  // NaN too
      return v >= limit ? limit : static_cast<int>(std::lround(v));
    };
    return {edge(r.x, w), edge(r.y, h), edge(r.x + r.width, w), edge(r.y + r.height, h)};
  }
};

}  // namespace rt::detail
