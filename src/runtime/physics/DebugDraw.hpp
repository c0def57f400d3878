#pragma once
#include <span>

#include "runtime/physics/Vec2.hpp"

namespace rt::physics {

class Shape;

// Receives the shapes of a space, in world coordinates, for a debug overlay.
class DebugDraw {
 public:
  virtual ~DebugDraw() = default;
  virtual void drawPolygon(const Shape& shape, std::span<const Vec2> corners) = 0;
  virtual void drawCircle(const Shape& shape, Vec2 centre, double radius, double rotation) = 0;
  virtual void drawJoint(Vec2 anchorA, Vec2 anchorB) { (void)anchorA, (void)anchorB; }
};

}  // namespace rt::physics
