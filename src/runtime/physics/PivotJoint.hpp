#pragma once
#include "runtime/physics/Constraint.hpp"

namespace rt::physics {

// Holds a point of each body together; the anchors are in each body's own coordinates.
class PivotJoint : public Constraint {
 public:
  // Throws rt::Error when both are one body or an anchor is not finite.
  PivotJoint(Body& first, Body& second, Vec2 anchorA, Vec2 anchorB);

  Vec2 anchorA() const { return anchorA_; }
  Vec2 anchorB() const { return anchorB_; }
  Vec2 worldAnchorA() const override;
  Vec2 worldAnchorB() const override;

 private:
  Vec2 anchorA_;
  Vec2 anchorB_;
};

}  // namespace rt::physics
