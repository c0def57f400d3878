#include "runtime/physics/Constraint.hpp"

#include <chipmunk.h>

#include <algorithm>

#include "runtime/lang/Error.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Space.hpp"

namespace rt::physics {

Constraint::Constraint(Body& first, Body& second) : first_(&first), second_(&second) {
  if (&first == &second) throw rt::Error("a joint needs two different bodies");
}

void Constraint::adopt(cpConstraint* handle) {
  handle_ = handle;
  cpConstraintSetUserData(handle_, this);
  first_->constraints_.push_back(this);
  second_->constraints_.push_back(this);
}

Constraint::~Constraint() {
  if (space_) space_->forgetConstraint(*this);
  if (queuedIn_) queuedIn_->dropOps(nullptr, this);
  if (simSpace_) {
    if (simSpace_->locked()) {
      simSpace_->parkConstraint(*this);
    } else {
      cpSpaceRemoveConstraint(simSpace_->handle_, handle_);
      simSpace_ = nullptr;
    }
  }
  if (first_) std::erase(first_->constraints_, this);
  if (second_) std::erase(second_->constraints_, this);
  if (handle_) cpConstraintFree(handle_);
}

void Constraint::setBodiesIgnoreEachOther(bool on) {
  ignore_ = on;
  if (handle_) cpConstraintSetCollideBodies(handle_, !on);
}

cpBody* Constraint::handleOf(Body& body) { return body.handle_; }

bool Constraint::turns(const Body* body) {
  return body && body->simType_ == BodyType::dynamicBody && body->rotatable();
}

bool Constraint::solvable() const {
  if (!first_ || !second_) return false;
  // Two bodies of infinite mass leave nothing for Chipmunk to solve (it asserts on them).
  return first_->simType_ == BodyType::dynamicBody || second_->simType_ == BodyType::dynamicBody;
}

void Constraint::bodyEnded(Body& body) {
  // The Chipmunk joint refers to the body's Chipmunk body: it leaves the simulation now, or
  // with the body after the step, and is never solved again.
  if (simSpace_) {
    if (simSpace_->locked()) {
      simSpace_->parkConstraint(*this);
    } else {
      cpSpaceRemoveConstraint(simSpace_->handle_, handle_);
      simSpace_ = nullptr;
    }
  }
  if (first_) std::erase(first_->constraints_, this);
  if (second_) std::erase(second_->constraints_, this);
  (void)body;
  first_ = nullptr;
  second_ = nullptr;
  if (space_) space_->removeConstraint(*this);
}

}  // namespace rt::physics
