/*
 * Ties two bodies at a point through a Chipmunk pivot joint, and keeps the anchors itself so their
 * world positions can be worked out from the bodies on request.
 */
#include "runtime/physics/PivotJoint.hpp"

#include <chipmunk.h>

#include "runtime/lang/Error.hpp"
#include "runtime/physics/Body.hpp"

namespace rt::physics {

PivotJoint::PivotJoint(Body& first, Body& second, Vec2 anchorA, Vec2 anchorB)
    : Constraint(first, second), anchorA_(anchorA), anchorB_(anchorB) {
  if (!anchorA.finite() || !anchorB.finite()) throw rt::Error("pivot joint anchors must be finite");
  adopt(cpPivotJointNew2(handleOf(first), handleOf(second), cpv(anchorA.x, anchorA.y),
                         cpv(anchorB.x, anchorB.y)));
}

// Without a first body the anchor comes back in body coordinates.
Vec2 PivotJoint::worldAnchorA() const { return first() ? first()->localToWorld(anchorA_) : anchorA_; }
Vec2 PivotJoint::worldAnchorB() const { return second() ? second()->localToWorld(anchorB_) : anchorB_; }

}  // namespace rt::physics
