/*
 * Checks the limits, then hands a rotary limit constraint on the two bodies to the base class.
 */
#include "runtime/physics/AngleJoint.hpp"

#include <chipmunk.h>

#include <cmath>

#include "runtime/lang/Error.hpp"
#include "runtime/physics/Body.hpp"

namespace rt::physics {

AngleJoint::AngleJoint(Body& first, Body& second, double lower, double upper)
    : Constraint(first, second), lower_(lower), upper_(upper) {
  // Equal limits pass and allow a single relative angle. NaN needs the finite test, because
  // comparing with it is false.
  if (!std::isfinite(lower) || !std::isfinite(upper) || lower > upper) {
    throw rt::Error("angle joint limits must be finite with the lower one first");
  }
  adopt(cpRotaryLimitJointNew(handleOf(first), handleOf(second), lower, upper));
}

bool AngleJoint::solvable() const {
  if (!Constraint::solvable()) return false;
  // Without a body that can turn, the joint has no moment to work on.
  return turns(first()) || turns(second());
}

// A limit on rotation has no attachment points, so each body's position serves as its anchor.
Vec2 AngleJoint::worldAnchorA() const { return first() ? first()->position() : Vec2{}; }
Vec2 AngleJoint::worldAnchorB() const { return second() ? second()->position() : Vec2{}; }

}  // namespace rt::physics
