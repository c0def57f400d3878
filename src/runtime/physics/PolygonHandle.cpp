#include "runtime/physics/PolygonHandle.hpp"

#include <chipmunk.h>
#include <chipmunk_structs.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#include "runtime/physics/MadeBefore.hpp"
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

// Chipmunk works a new polygon's planes, area, centre and moment out of its corners alone, with
// square roots and divisions. A copy of the shape it made for the same corners is the same
// shape once it has its body and the address of its own planes.
cpShape* newRectangle(cpBody* body, const Rectangle& hull) {
  static_assert(std::tuple_size_v<Rectangle> <= CP_POLY_SHAPE_INLINE_ALLOC, "a copy holds its planes itself");
  thread_local MadeBefore<Rectangle, cpPolyShape, 16> made;
  const cpPolyShape* model = made.find(hull);
  if (!model) {
    cpShape* shape = cpPolyShapeNewRaw(body, static_cast<int>(hull.size()), hull.data(), 0);
    cpPolyShape model = *reinterpret_cast<const cpPolyShape*>(shape);
    model.shape.body = nullptr;  // each copy takes its own
    model.planes = nullptr;
    made.keep(hull, model);
    return shape;
  }
  // Chipmunk frees its shapes with free().
  auto* shape = static_cast<cpPolyShape*>(std::malloc(sizeof(cpPolyShape)));
  if (!shape) throw std::bad_alloc();
  std::memcpy(shape, model, sizeof(cpPolyShape));
  shape->shape.body = body;
  shape->planes = shape->_planes;
  return &shape->shape;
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
  if (rectangleHull(corners, hull)) return newRectangle(body, hull);
  return newHulledPolygon(body, corners);
}

}  // namespace rt::physics::detail
