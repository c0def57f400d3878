#pragma once
#include "runtime/physics/Constraint.hpp"

namespace rt::physics {

// Keeps the second body's rotation minus the first's between two limits, in radians.
class AngleJoint : public Constraint {
 public:
  // Throws rt::Error when both are one body, or the limits are not finite or not in order.
  AngleJoint(Body& first, Body& second, double lower, double upper);

  double lower() const { return lower_; }
  double upper() const { return upper_; }
  Vec2 worldAnchorA() const override;
  Vec2 worldAnchorB() const override;

 protected:
  bool solvable() const override;

 private:
  double lower_;
  double upper_;
};

}  // namespace rt::physics
