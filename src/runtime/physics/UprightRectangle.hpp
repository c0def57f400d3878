#pragma once
#include <algorithm>
#include <optional>
#include <span>

#include "runtime/physics/Vec2.hpp"

namespace rt::physics::detail {

// The least and greatest x and y of an upright rectangle's corners.
struct UprightBox {
  double left, top, right, bottom;
};

// The box of four points that are the four distinct corners of an upright rectangle, in any
// order; none for anything else (NaN included). Both fast paths for rectangles start here.
inline std::optional<UprightBox> uprightRectangle(std::span<const Vec2> corners) {
  if (corners.size() != 4) return std::nullopt;
  UprightBox box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vec2& p : corners.subspan(1)) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y);
    box.bottom = std::max(box.bottom, p.y);
  }
  unsigned cornersSeen = 0;
  for (const Vec2& p : corners) {
    if ((p.x != box.left && p.x != box.right) || (p.y != box.top && p.y != box.bottom)) return std::nullopt;
    const unsigned corner = 1u << ((p.x == box.right ? 2 : 0) + (p.y == box.bottom ? 1 : 0));
    if (cornersSeen & corner) return std::nullopt;
    cornersSeen |= corner;
  }
  return box;
}

}  // namespace rt::physics::detail
