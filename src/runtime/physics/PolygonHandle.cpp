#include "runtime/physics/PolygonHandle.hpp"

#include <chipmunk.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace rt::physics::detail {
namespace {

using Rectangle = std::array<cpVect, 4>;

// Chipmunk first places the corners by the shape's transform, which turns -0 into 0.
cpVect placed(double x, double y) { return cpv(x + 0.0, y + 0.0); }

// Whether `corners`, in any order, are an axis-aligned rectangle's, and if so the hull Chipmunk
// builds of them: from the corner of least x (least y on a tie), counter-clockwise. Not for
// sizes where the hull's arithmetic could lose a corner: edge products that underflow to zero,
// edge lengths that overflow.
bool rectangleHull(std::span<const Vec2> corners, Rectangle& hull) {
  if (corners.size() != hull.size()) return false;
  double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vec2& p : corners.subspan(1)) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  if (!(dx * dy > 0) || !std::isfinite(dx * dx + dy * dy)) return false;
  unsigned cornersSeen = 0;
  for (const Vec2& p : corners) {
    if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
    const unsigned corner = 1u << ((p.x == x1 ? 2 : 0) + (p.y == y1 ? 1 : 0));
    if (cornersSeen & corner) return false;
    cornersSeen |= corner;
  }
  hull = {placed(x0, y0), placed(x1, y0), placed(x1, y1), placed(x0, y1)};
  return true;
}

cpShape* newHulledPolygon(cpBody* body, std::span<const Vec2> corners) {
  // Most shapes are boxes and small convex pieces: their corners fit on the stack.
  constexpr std::size_t onStack = 16;
  std::array<cpVect, onStack> stackVerts;
  std::vector<cpVect> heapVerts;
  cpVect* verts = stackVerts.data();
  if (corners.size() > onStack) {
    heapVerts.resize(corners.size());
    verts = heapVerts.data();
  }
  for (std::size_t i = 0; i < corners.size(); ++i) verts[i] = cpv(corners[i].x, corners[i].y);
  return cpPolyShapeNew(body, static_cast<int>(corners.size()), verts, cpTransformIdentity, 0);
}

}  // namespace

cpShape* newPolygonHandle(cpBody* body, std::span<const Vec2> corners) {
  Rectangle hull;
  if (rectangleHull(corners, hull))
    return cpPolyShapeNewRaw(body, static_cast<int>(hull.size()), hull.data(), 0);
  return newHulledPolygon(body, corners);
}

}  // namespace rt::physics::detail
