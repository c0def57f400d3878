#pragma once
#include "runtime/physics/Vec2.hpp"

namespace rt::physics {

class Body;
class Shape;

// Chipmunk has no rolling friction, so a ball would roll for ever. A body of one circle that
// turns gets its own velocity update: for each solid contact of the substep it loses rolling
// speed (its spin and, to match, its speed along the surface) at
//   a = mu * gn / r * m r^2 / (m r^2 + I)
// where mu is the contact's rolling coefficient, the geometric mean of the two surfaces'
// rolling frictions, read as the lever arm of the resistance in pixels; gn is the part of
// gravity that presses the ball onto the surface; r, m and I are the ball's radius, mass and
// moment. A ball of rolling friction 2 on ground of 20 (mu 6.3) thus slows by about 170 px/s^2:
// pushed at 250 px/s it stops after about 1.5 s and 180 px; on ice (0.0001) it rolls on for
// minutes. A ball that slides without turning is left to the ordinary friction.
class RollingFriction {
 public:
  // Notes a solid contact of the substep; `normal` points from `a` towards `b`.
  static void touch(const Shape& a, const Shape& b, Vec2 normal);
  // Gives the body its own velocity update when it rolls, Chipmunk's when it does not.
  static void fit(Body& body);
  static bool rolls(const Body& body);
};

}  // namespace rt::physics
