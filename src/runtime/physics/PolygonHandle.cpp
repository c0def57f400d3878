#include "runtime/physics/PolygonHandle.hpp"

#include <chipmunk.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "runtime/physics/UprightRectangle.hpp"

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
  const std::optional<UprightBox> box = uprightRectangle(corners);
  if (!box) return false;
  const double dx = box->right - box->left;
  const double dy = box->bottom - box->top;
  if (!(dx * dy > 0) || !std::isfinite(dx * dx + dy * dy)) return false;
  hull = {placed(box->left, box->top), placed(box->right, box->top), placed(box->right, box->bottom),
          placed(box->left, box->bottom)};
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
