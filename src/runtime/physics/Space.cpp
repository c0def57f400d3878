/*
 * Steps a Chipmunk simulation while keeping two records of membership: `space_` and the lists,
 * which change as soon as a body or joint is added or removed, and `simSpace_`, which says what
 * Chipmunk really holds. With the lock free, simAdd, simRemove and syncConstraint bring the two
 * together at once. While it is held, the change goes into `ops_` instead, and flush replays it
 * when the last guard goes. Chipmunk objects whose owners let go of them meanwhile wait in the
 * parked lists for that same flush.
 */
#include "runtime/physics/Space.hpp"

#include <chipmunk.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/lang/Error.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/CollisionCallbacks.hpp"
#include "runtime/physics/Constraint.hpp"
#include "runtime/physics/ContactBook.hpp"
#include "runtime/physics/ContactRules.hpp"
#include "runtime/physics/DebugDraw.hpp"
#include "runtime/physics/ListenerTable.hpp"
#include "runtime/physics/QuietLibraryStart.hpp"
#include "runtime/physics/Shape.hpp"

namespace rt::physics {

SpaceLock::Guard::Guard(Space& space) : space_(space) { ++space_.lock_.count_; }

SpaceLock::Guard::~Guard() {
  // The count is already 0 when flush runs, so changes it makes are applied and not queued again.
  // A debugDraw called from a listener takes the count from 1 to 2 and back to 1, and flushes
  // nothing.
  if (--space_.lock_.count_ == 0) space_.flush();
}

Space::Space(const SpaceOptions& options)
    : listeners_(std::make_shared<ListenerTable>()),
      contacts_(std::make_unique<ContactBook>(*this, *listeners_)) {
  // The options are checked before cpSpaceNew because a constructor that throws runs no
  // destructor, so a handle made earlier would leak.
  if (!options.gravity.finite()) throw rt::Error("gravity must be finite");
  if (options.iterations < 1) throw rt::Error("a space needs at least 1 solver iteration");
  if (!std::isfinite(options.timeStep) || options.timeStep <= 0) {
    throw rt::Error("the time step must be positive and finite");
  }
  if (!std::isfinite(options.maxTravelPerSubstep) || options.maxTravelPerSubstep <= 0) {
    throw rt::Error("the travel per substep must be positive and finite");
  }
  if (options.maxSubsteps < 1) throw rt::Error("a step needs at least 1 substep");
  maxTravel_ = options.maxTravelPerSubstep;
  maxSubsteps_ = options.maxSubsteps;
  quietLibraryStart();
  handle_ = cpSpaceNew();
  setGravity(options.gravity);
  setIterations(options.iterations);
  setTimeStep(options.timeStep);
  CollisionCallbacks::install(*this);
}

// Clearing `space_` first makes syncConstraint see every joint as unwanted and take it out. A body
// whose removal is still queued has left `bodies_` but not Chipmunk, so the queue is walked too.
// All of this needs `handle_`, which therefore goes last.
Space::~Space() {
  for (Constraint* c : constraints_) c->space_ = nullptr;
  for (Constraint* c : constraints_) syncConstraint(*c);
  for (Body* b : bodies_) b->space_ = nullptr;
  for (Body* b : bodies_) {
    if (b->simSpace_ == this) simRemove(*b);
  }
  for (const Op& op : ops_) {
    if (op.body && op.body->simSpace_ == this) simRemove(*op.body);
    if (op.constraint) syncConstraint(*op.constraint);
    if (op.body) op.body->queuedIn_ = nullptr;
    if (op.constraint) op.constraint->queuedIn_ = nullptr;
  }
  contacts_->clear();
  freeParked();
  cpSpaceFree(handle_);
}

void Space::setGravity(Vec2 gravity) {
  if (!gravity.finite()) throw rt::Error("gravity must be finite");
  gravity_ = gravity;
  cpSpaceSetGravity(handle_, cpv(gravity.x, gravity.y));
}

void Space::setIterations(int iterations) {
  if (iterations < 1) throw rt::Error("a space needs at least 1 solver iteration");
  iterations_ = iterations;
  cpSpaceSetIterations(handle_, iterations);
}

void Space::setTimeStep(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) throw rt::Error("the time step must be positive and finite");
  timeStep_ = seconds;
}

void Space::addBody(Body& body) {
  if (body.space_ == this) return;
  // A body removed from another space during that space's step has no `space_` but is still in its
  // simulation until the flush, so `simSpace_` is tested as well.
  if (body.space_ || (body.simSpace_ && body.simSpace_ != this))
    throw rt::Error("the body is in another space");
  body.space_ = this;
  bodies_.push_back(&body);
  // A body removed and added back in one step queues both changes: the flush takes it out of
  // Chipmunk and puts it in afresh.
  if (locked()) {
    queue({Op::Kind::addBody, &body, nullptr});
  } else if (!body.simSpace_) {
    simAdd(body);
  }
}

void Space::removeBody(Body& body) {
  if (body.space_ != this) return;
  body.space_ = nullptr;
  std::erase(bodies_, &body);
  if (locked()) {
    queue({Op::Kind::removeBody, &body, nullptr});
  } else if (body.simSpace_ == this) {
    simRemove(body);
  }
}

void Space::addConstraint(Constraint& constraint) {
  if (constraint.space_ == this) return;
  if (constraint.space_) throw rt::Error("the joint is in another space");
  if (!constraint.first_ || !constraint.second_) throw rt::Error("the joint's body has ended");
  constraint.space_ = this;
  constraints_.push_back(&constraint);
  if (locked()) {
    queue({Op::Kind::constraint, nullptr, &constraint});
  } else {
    syncConstraint(constraint);
  }
}

void Space::removeConstraint(Constraint& constraint) {
  if (constraint.space_ != this) return;
  constraint.space_ = nullptr;
  std::erase(constraints_, &constraint);
  if (locked()) {
    queue({Op::Kind::constraint, nullptr, &constraint});
  } else {
    syncConstraint(constraint);
  }
}

Listener Space::listen(ContactEvent event, ContactKind kind, CallbackType first, CallbackType second,
                       ContactHandler handler) {
  if (!handler) throw rt::Error("a listener needs a handler");
  return Listener(listeners_, listeners_->add(event, kind, first, second, std::move(handler)));
}

// With the default options this is 20 * 8 / (1/60) = 9600 pixels per second.
double Space::speedLimit() const { return maxTravel_ * maxSubsteps_ / timeStep_; }

void Space::step() {
  if (locked()) throw rt::Error("a space cannot step while it is stepping");
  {
    // The guard's scope ends before the rethrow below, so queued changes are applied even when the
    // step ends in an exception.
    SpaceLock::Guard guard(*this);
    ++stepCount_;
    const int substeps = substepsFor();
    lastSubsteps_ = substeps;
    // The listener table keeps its places for the whole step: the contact book refers to them.
    listeners_->beginWalk();
    contacts_->beginFrame(stepCount_, substeps);
    simulate(substeps);
    contacts_->endFrame();
    contacts_->dispatch();
    listeners_->endWalk();
  }
  if (std::exception_ptr failure = contacts_->takeFailure()) std::rethrow_exception(failure);
}

// Enough substeps that the fastest body travels at most `maxTravel_` in each; a body faster
// than the most substeps allow is slowed to the limit first.
int Space::substepsFor() {
  const double limit = speedLimit();
  double fastest = 0;  // squared
  for (Body* body : bodies_) {
    if (body->simSpace_ != this || body->simType_ == BodyType::staticBody) continue;
    const Vec2 v = body->velocity();
    double speed = dot(v, v);
    // Only dynamic bodies are slowed. A faster body of another moving type keeps its velocity and
    // merely drives the count to `maxSubsteps_`.
    if (speed > limit * limit && body->simType_ == BodyType::dynamicBody) {
      body->setVelocity(v * (limit / std::sqrt(speed)));
      speed = limit * limit;
    }
    fastest = std::max(fastest, speed);
  }
  // At 3000 pixels per second and the default options, a step covers 50 pixels; 50 / 20 = 2.5
  // gives 3 substeps. With everything at rest the result is 0, raised to 1. The comparison is made
  // in double, before the cast, so a huge value never reaches int.
  const double substeps = std::ceil(std::sqrt(fastest) * timeStep_ / maxTravel_);
  return substeps >= maxSubsteps_ ? maxSubsteps_ : std::max(1, static_cast<int>(substeps));
}

void Space::simulate(int substeps) {
  moved_.clear();  // Chipmunk places every shape again as it steps
  substepTime_ = timeStep_ / substeps;
  simulating_ = true;
  for (int i = 0; i < substeps; ++i) {
    contacts_->beginTick();
    cpSpaceStep(handle_, substepTime_);
  }
  simulating_ = false;
}

void Space::debugDraw(DebugDraw& draw) {
  SpaceLock::Guard guard(*this);
  std::vector<Vec2> corners;
  // Walks a copy because removeBody edits `bodies_` at once, even under the guard; the `space_`
  // test then skips a body that an earlier draw call took out.
  for (const Body* body : std::vector<Body*>(bodies_)) {
    if (body->space_ != this) continue;
    for (const auto& shape : body->shapes()) {
      if (shape->form() == Shape::Form::circle) {
        draw.drawCircle(*shape, body->localToWorld(shape->centre()), shape->radius(), body->rotation());
      } else {
        corners = contact::worldCorners(*shape);
        draw.drawPolygon(*shape, corners);
      }
    }
  }
  for (const Constraint* c : std::vector<Constraint*>(constraints_)) {
    if (c->space_ == this && c->first_) draw.drawJoint(c->worldAnchorA(), c->worldAnchorB());
  }
}

// Joints come last because syncConstraint needs `simSpace_` set on both bodies: a joint enters the
// simulation with whichever of its bodies arrives second.
void Space::simAdd(Body& body) {
  body.applyMakeup();
  cpSpaceAddBody(handle_, body.handle_);
  body.simSpace_ = this;
  ++body.simSerial_;
  body.partners_.clear();
  for (auto& shape : body.shapes_) simAddShape(*shape);
  syncConstraintsOf(body);
}

// Joints and shapes leave before the body they refer to. The joints stay in `constraints_` with
// their `space_` unchanged, so simAdd can bring them back when the body returns.
void Space::simRemove(Body& body) {
  for (Constraint* c : body.constraints_) {
    if (c->simSpace_ == this) {
      cpSpaceRemoveConstraint(handle_, c->handle_);
      c->simSpace_ = nullptr;
    }
  }
  for (auto& shape : body.shapes_) {
    if (shape->simSpace_ == this) {
      cpSpaceRemoveShape(handle_, shape->handle_);
      shape->simSpace_ = nullptr;
    }
  }
  cpSpaceRemoveBody(handle_, body.handle_);
  body.simSpace_ = nullptr;
  std::erase(moved_, &body);
  contacts_->forget(body);
}

void Space::simAddShape(Shape& shape) {
  cpSpaceAddShape(handle_, shape.handle_);
  shape.simSpace_ = this;
}

// Compares what should be with what is, so it can be called after any change and does nothing when
// the two already agree.
void Space::syncConstraint(Constraint& c) {
  const bool wanted = c.space_ == this && c.first_ && c.second_ && c.first_->simSpace_ == this &&
                      c.second_->simSpace_ == this && c.solvable();
  if (wanted && !c.simSpace_) {
    cpSpaceAddConstraint(handle_, c.handle_);
    c.simSpace_ = this;
  } else if (!wanted && c.simSpace_ == this) {
    cpSpaceRemoveConstraint(handle_, c.handle_);
    c.simSpace_ = nullptr;
  }
}

void Space::syncConstraintsOf(Body& body) {
  for (Constraint* c : body.constraints_) {
    // The first test finds joints that may have to go in, the second those that have left the
    // space but are still simulated.
    if (c->space_ == this || c->simSpace_ == this) syncConstraint(*c);
  }
}

void Space::queue(Op op) {
  if (op.body) op.body->queuedIn_ = this;
  if (op.constraint) op.constraint->queuedIn_ = this;
  ops_.push_back(op);
}

// The queue holds plain pointers that flush follows, so entries for an ending body or joint have
// to go before it does. A null argument matches nothing.
void Space::dropOps(const Body* body, const Constraint* constraint) {
  std::erase_if(ops_, [&](const Op& op) {
    return (body && op.body == body) || (constraint && op.constraint == constraint);
  });
}

// Each case looks at the present state before acting, so an entry that no longer applies is
// harmless: adding a body that is already simulated does nothing.
void Space::flush() {
  freeParked();
  for (std::size_t i = 0; i < ops_.size(); ++i) {
    const Op op = ops_[i];
    switch (op.kind) {
      case Op::Kind::addBody:
        if (!op.body->simSpace_) simAdd(*op.body);
        break;
      case Op::Kind::removeBody:
        if (op.body->simSpace_ == this) simRemove(*op.body);
        break;
      case Op::Kind::makeup:
        op.body->applyMakeup();
        break;
      case Op::Kind::constraint:
        syncConstraint(*op.constraint);
        break;
    }
  }
  ops_.clear();
}

// Joints go first, then shapes, then bodies, since Chipmunk reaches the bodies through the other
// two as it removes them.
void Space::freeParked() {
  for (cpConstraint* c : parkedConstraints_) {
    cpSpaceRemoveConstraint(handle_, c);
    cpConstraintFree(c);
  }
  for (cpShape* s : parkedShapes_) {
    cpSpaceRemoveShape(handle_, s);
    cpShapeFree(s);
  }
  for (cpBody* b : parkedBodies_) {
    cpSpaceRemoveBody(handle_, b);
    cpBodyFree(b);
  }
  parkedConstraints_.clear();
  parkedShapes_.clear();
  parkedBodies_.clear();
}

// Unlike removeBody, this leaves the simulation alone and queues nothing.
void Space::forgetBody(Body& body) {
  std::erase(bodies_, &body);
  body.space_ = nullptr;
  markDead(&body, nullptr);
}

void Space::forgetConstraint(Constraint& constraint) {
  std::erase(constraints_, &constraint);
  constraint.space_ = nullptr;
}

// Chipmunk still holds the shape until the next freeParked, so its user data is cleared: a query
// that finds it sees null and passes over it.
void Space::parkShape(Shape& shape) {
  cpShapeSetUserData(shape.handle_, nullptr);
  parkedShapes_.push_back(shape.handle_);
  markDead(nullptr, &shape);
  shape.handle_ = nullptr;
  shape.simSpace_ = nullptr;
}

void Space::parkBody(Body& body) {
  for (auto& shape : body.shapes_) {
    if (shape->simSpace_ == this) parkShape(*shape);
  }
  cpBodySetUserData(body.handle_, nullptr);
  parkedBodies_.push_back(body.handle_);
  body.handle_ = nullptr;
  body.simSpace_ = nullptr;
  std::erase(moved_, &body);
  contacts_->forget(body);
}

void Space::parkConstraint(Constraint& constraint) {
  parkedConstraints_.push_back(constraint.handle_);
  constraint.handle_ = nullptr;
  constraint.simSpace_ = nullptr;
}

void Space::markDead(const Body* body, const Shape* shape) { contacts_->markDead(body, shape); }

// Keeps each body once, so reindexMoved does not index the same shapes twice.
void Space::noteMoved(Body& body) {
  if (std::find(moved_.begin(), moved_.end(), &body) == moved_.end()) moved_.push_back(&body);
}

void Space::reindexMoved() {
  for (Body* body : moved_) {
    if (body->simSpace_ == this) cpSpaceReindexShapesForBody(handle_, body->handle_);
  }
  moved_.clear();
}

}  // namespace rt::physics
