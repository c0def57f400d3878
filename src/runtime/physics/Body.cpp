/*
 * Keeps two states of a rigid body side by side: what callers asked for, and what its Chipmunk
 * body holds. A change of makeup ends in makeupChanged, which works out mass, moment and centre at
 * once, then passes them on or, while the simulating space is locked, queues that step there.
 * Passing on runs in a fixed order: type and mass, rolling friction, shapes, then joints, which
 * look at the simulated type. Position, velocities and impulses skip this path and go straight to
 * the Chipmunk body.
 */
#include "runtime/physics/Body.hpp"

#include <chipmunk.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "runtime/lang/Error.hpp"
#include "runtime/physics/Arbiter.hpp"
#include "runtime/physics/BodyHandle.hpp"
#include "runtime/physics/Constraint.hpp"
#include "runtime/physics/ContactBook.hpp"
#include "runtime/physics/RollingFriction.hpp"
#include "runtime/physics/Space.hpp"

namespace rt::physics {
namespace {

std::uint64_t nextBodyId() {
  static std::atomic<std::uint64_t> next{1};
  // Relaxed order is enough: the ids need only differ, and they guard no other data.
  return next.fetch_add(1, std::memory_order_relaxed);
}

cpBodyType toChipmunk(BodyType type) {
  switch (type) {
    case BodyType::staticBody:
      return CP_BODY_TYPE_STATIC;
    case BodyType::kinematicBody:
      return CP_BODY_TYPE_KINEMATIC;
    case BodyType::dynamicBody:
      break;
  }
  return CP_BODY_TYPE_DYNAMIC;
}

void requireFinite(Vec2 v, const char* what) {
  if (!v.finite()) throw rt::Error(std::string("body ") + what + " must be finite");
}
void requireFinite(double v, const char* what) {
  if (!std::isfinite(v)) throw rt::Error(std::string("body ") + what + " must be finite");
}

}  // namespace

Body::Body(BodyType type, Vec2 position) : id_(nextBodyId()), type_(type), simType_(type) {
  // Checked before the handle is allocated: a constructor that throws runs no destructor, so
  // nothing would free it.
  requireFinite(position, "position");
  handle_ = detail::newBodyHandle(type, position);
  cpBodySetUserData(handle_, this);
}

// Joints go first. Each bodyEnded call erases its joint from constraints_, which is what ends the
// loop. The Chipmunk objects are freed last, once no simulation is left using them through this
// body.
Body::~Body() {
  while (!constraints_.empty()) constraints_.back()->bodyEnded(*this);
  if (space_) space_->forgetBody(*this);
  // Queued changes hold a plain pointer to this body, so they must not outlive it.
  if (queuedIn_) queuedIn_->dropOps(this, nullptr);
  if (simSpace_) {
    if (simSpace_->locked()) {
      simSpace_->parkBody(*this);
    } else {
      simSpace_->simRemove(*this);
    }
  }
  for (auto& shape : shapes_) {
    if (shape->handle_) cpShapeFree(shape->handle_);
    shape->handle_ = nullptr;
    shape->body_ = nullptr;
  }
  if (handle_) cpBodyFree(handle_);
}

void Body::setMovable(bool on) {
  if (type_ == BodyType::staticBody) throw rt::Error("a static body cannot be made to move");
  const BodyType wanted = on ? BodyType::dynamicBody : BodyType::kinematicBody;
  if (wanted == type_) return;
  // Only the wish changes here; simType_ follows in passMassOn, which may be after the running
  // step.
  type_ = wanted;
  makeupChanged();
}

void Body::setRotatable(bool on) {
  if (rotatable_ == on) return;
  rotatable_ = on;
  makeupChanged();
}

Vec2 Body::position() const {
  const cpVect p = cpBodyGetPosition(handle_);
  return {p.x, p.y};
}

void Body::setPosition(Vec2 position) {
  requireFinite(position, "position");
  cpBodySetPosition(handle_, cpv(position.x, position.y));
  placed();
}

void Body::placed() {
  if (!simSpace_) return;
  // Chipmunk does not refresh the index for static shapes by itself, and refuses a reindex while
  // locked. The flag travels with the makeup so that both cases are met.
  if (simType_ == BodyType::staticBody) {
    reindexPending_ = true;
    makeupChanged();
  } else {
    simSpace_->noteMoved(*this);  // so that a query before the next step sees it here
  }
}

double Body::rotation() const { return cpBodyGetAngle(handle_); }

void Body::setRotation(double radians) {
  requireFinite(radians, "rotation");
  // Chipmunk turns a body about its centre of mass; ours turns about its position.
  const cpVect origin = cpBodyGetPosition(handle_);
  cpBodySetAngle(handle_, radians);
  cpBodySetPosition(handle_, origin);
  placed();
}

Vec2 Body::velocity() const {
  const cpVect v = cpBodyGetVelocity(handle_);
  return {v.x, v.y};
}

void Body::setVelocity(Vec2 velocity) {
  requireFinite(velocity, "velocity");
  cpBodySetVelocity(handle_, cpv(velocity.x, velocity.y));
}

double Body::angularVelocity() const { return cpBodyGetAngularVelocity(handle_); }

void Body::setAngularVelocity(double radiansPerSecond) {
  requireFinite(radiansPerSecond, "angular velocity");
  cpBodySetAngularVelocity(handle_, radiansPerSecond);
}

void Body::applyImpulse(Vec2 impulse) { applyImpulse(impulse, centreOfMass()); }

void Body::applyImpulse(Vec2 impulse, Vec2 worldPoint) {
  requireFinite(impulse, "impulse");
  requireFinite(worldPoint, "impulse point");
  // Goes by the simulated type, not the asked one: a body made movable during a step takes no
  // impulse until that change is passed on.
  if (simType_ != BodyType::dynamicBody) return;
  cpBodyApplyImpulseAtWorldPoint(handle_, cpv(impulse.x, impulse.y), cpv(worldPoint.x, worldPoint.y));
}

void Body::setMass(double mass) {
  if (!std::isfinite(mass) || mass <= 0) throw rt::Error("body mass must be positive and finite");
  fixedMass_ = mass;
  makeupChanged();
}

void Body::setMoment(double moment) {
  if (!std::isfinite(moment) || moment <= 0) throw rt::Error("body moment must be positive and finite");
  fixedMoment_ = moment;
  makeupChanged();
}

// Right even before Chipmunk hears of a new centre, as local coordinates start at the body's
// position and not at its centre of mass.
Vec2 Body::centreOfMass() const { return localToWorld(localCentre_); }

Vec2 Body::localToWorld(Vec2 local) const {
  const cpVect w = cpBodyLocalToWorld(handle_, cpv(local.x, local.y));
  return {w.x, w.y};
}

Vec2 Body::worldToLocal(Vec2 world) const {
  const cpVect l = cpBodyWorldToLocal(handle_, cpv(world.x, world.y));
  return {l.x, l.y};
}

Shape& Body::addShape(std::unique_ptr<Shape> shape) {
  Shape* added = shape.get();
  addShapes(std::span(&shape, 1));  // checks it first
  return *added;
}

void Body::addShapes(std::span<std::unique_ptr<Shape>> shapes) {
  // A separate pass, so that a bad shape throws while the body is still unchanged.
  for (const auto& shape : shapes) requireAddable(shape);
  for (auto& shape : shapes) attach(std::move(shape));
  markAlone();
  makeupChanged();
}

void Body::requireAddable(const std::unique_ptr<Shape>& shape) {
  if (!shape) throw rt::Error("cannot add a null shape to a body");
  if (shape->body_) throw rt::Error("the shape belongs to a body already");
}

// Does not enter the shape into a simulation: its simSpace_ stays null until passMakeupOn finds it
// and adds it.
void Body::attach(std::unique_ptr<Shape> shape) {
  shape->body_ = this;
  shape->makeHandle();
  shapes_.push_back(std::move(shape));
}

std::unique_ptr<Shape> Body::removeShape(Shape& shape) {
  const auto it =
      std::find_if(shapes_.begin(), shapes_.end(), [&](const auto& s) { return s.get() == &shape; });
  if (it == shapes_.end()) return nullptr;
  std::unique_ptr<Shape> removed = std::move(*it);
  shapes_.erase(it);
  // Null for a shape added during the running step and not yet passed on; there is nothing to take
  // out then.
  if (removed->simSpace_) {
    Space& space = *removed->simSpace_;
    if (space.locked()) {
      space.parkShape(*removed);
    } else {
      space.markDead(nullptr, removed.get());
      cpSpaceRemoveShape(space.handle_, removed->handle_);
      removed->simSpace_ = nullptr;
    }
  }
  // With handle and owner cleared, the returned shape can be added to a body again.
  if (removed->handle_) cpShapeFree(removed->handle_);
  removed->handle_ = nullptr;
  removed->body_ = nullptr;
  removed->alone_ = false;
  markAlone();
  makeupChanged();
  return removed;
}

void Body::markAlone() {
  // Every shape is set again because a neighbour's coming or going changes the answer: one shape
  // has true, a second makes both false, and removing it makes the first true again.
  for (auto& shape : shapes_) shape->alone_ = shapes_.size() == 1;
}

void Body::setMaterial(const std::shared_ptr<Material>& material) {
  for (auto& shape : shapes_) shape->material_ = material;
  // Density comes from the material, so mass and centre may change too.
  makeupChanged();
}

void Body::addCallbackType(CallbackType type) {
  if (hasCallbackType(type)) return;
  callbackTypes_.push_back(type);
  // Makes the cached listener masks stale, as they depend on the callback types.
  maskEpoch_ = 0;
}

void Body::removeCallbackType(CallbackType type) {
  CallbackType* found = std::find(callbackTypes_.begin(), callbackTypes_.end(), type);
  if (found != callbackTypes_.end()) callbackTypes_.erase(found);  // each type is there once at most
  maskEpoch_ = 0;
}

bool Body::hasCallbackType(CallbackType type) const {
  return std::find(callbackTypes_.begin(), callbackTypes_.end(), type) != callbackTypes_.end();
}

std::span<const Arbiter* const> Body::arbiters() const {
  if (!simSpace_) return {};
  return simSpace_->contacts_->arbitersOf(*this);
}

std::vector<const Arbiter*> Body::arbiters(ContactKind kind) const {
  std::vector<const Arbiter*> result;
  for (const Arbiter* a : arbiters()) {
    if (a->kind() == kind) result.push_back(a);
  }
  return result;
}

// Counts a body at its first arbiter only, by looking back through the earlier ones: others A, B,
// A give 2. The cost grows with the square of the contacts.
std::size_t Body::contactBodyCount() const {
  const std::span<const Arbiter* const> all = arbiters();
  std::size_t count = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Body* other = &all[i]->other(*this);
    const bool seen = std::any_of(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(i),
                                  [&](const Arbiter* a) { return &a->other(*this) == other; });
    if (!seen) ++count;
  }
  return count;
}

bool Body::sleeping() const { return cpBodyIsSleeping(handle_); }

void Body::makeupChanged() {
  massPassed_ = false;
  computeMass();  // what the body reports changes at once; Chipmunk hears of it after the step
  // Asks the space that simulates the body, which can differ from space_ while a move is pending.
  if (simSpace_ && simSpace_->locked()) {
    simSpace_->queue({Space::Op::Kind::makeup, this, nullptr});
  } else {
    passMakeupOn();
  }
}

// Takes two passes, since the moment needs the finished centre. Masses 1 at x = 0 and 3 at x = 4
// give mass 4 and centre 3; with a moment per mass of 1 each, the moment is 1 * (1 + 9) + 3 * (1 +
// 1) = 16.
void Body::computeMass() {
  double mass = 0;
  Vec2 weighted;
  for (const auto& shape : shapes_) {
    const double m = Material::massOf(shape->surface().density(), shape->area());
    mass += m;
    weighted = weighted + shape->centre() * m;
  }
  localCentre_ = mass > 0 ? weighted * (1.0 / mass) : Vec2{};
  double moment = 0;
  for (const auto& shape : shapes_) {
    const double m = Material::massOf(shape->surface().density(), shape->area());
    const Vec2 offset = shape->centre() - localCentre_;
    moment += m * (shape->momentPerMass() + dot(offset, offset));
  }
  // Written as negated comparisons so that NaN is caught as well. A body without shapes ends here
  // with 1 and 1.
  if (!(mass > 0) || !std::isfinite(mass) || !(moment > 0) || !std::isfinite(moment)) {
    mass = 1;
    moment = 1;
  }
  if (fixedMass_) {
    // Keeps the mass distribution: moment 16 at mass 4 becomes 32 for a fixed mass of 8. A fixed
    // moment is applied afterwards and so is not scaled.
    moment *= *fixedMass_ / mass;
    mass = *fixedMass_;
  }
  if (fixedMoment_) moment = *fixedMoment_;
  mass_ = mass;
  moment_ = moment;
}

void Body::applyMakeup() {
  // Copies of the old values, as computeMass overwrites the members.
  const double mass = mass_;
  const double moment = moment_;
  const Vec2 centre = localCentre_;
  computeMass();
  // What Chipmunk heard last still holds unless a material's density changed since.
  if (mass != mass_ || moment != moment_ || centre != localCentre_) massPassed_ = false;
  passMakeupOn();
}

void Body::passMakeupOn() {
  if (!massPassed_) passMassOn();
  RollingFriction::fit(*this);
  if (simSpace_) {
    for (auto& shape : shapes_) {
      if (!shape->simSpace_) simSpace_->simAddShape(*shape);
    }
    if (reindexPending_) cpSpaceReindexShapesForBody(simSpace_->handle_, handle_);
    // Comes after passMassOn because a joint is solvable only if one of its bodies has a dynamic
    // simType_.
    simSpace_->syncConstraintsOf(*this);
  }
  reindexPending_ = false;
}

void Body::passMassOn() {
  // Must precede the mass: Chipmunk resets mass and moment when the type changes, and accepts a
  // mass for dynamic bodies only.
  if (simType_ != type_) {
    cpBodySetType(handle_, toChipmunk(type_));
    simType_ = type_;
  }
  // A body no space has held yet takes the values without Chipmunk's setters and trigonometry.
  const bool fresh = simSerial_ == 0 && !simSpace_;
  if (simType_ == BodyType::dynamicBody) {
    // An infinite moment has an inverse of 0, so no impulse turns the body. moment_ stays finite
    // for when rotation returns.
    const double moment = rotatable_ ? moment_ : std::numeric_limits<double>::infinity();
    if (fresh) {
      detail::setNewBodyMass(handle_, mass_, moment);
    } else {
      cpBodySetMass(handle_, mass_);
      cpBodySetMoment(handle_, moment);
    }
  }
  const cpVect centre = cpv(localCentre_.x, localCentre_.y);
  if (!cpveql(cpBodyGetCenterOfGravity(handle_), centre)) {
    // The shortcut holds only for an angle of +0; a new body already turned takes the general
    // path.
    if (fresh && detail::canSetNewBodyCentre(handle_)) {
      detail::setNewBodyCentre(handle_, localCentre_);
    } else {
      // Moving the centre of mass must not move the body.
      const cpVect origin = cpBodyGetPosition(handle_);
      cpBodySetCenterOfGravity(handle_, centre);
      cpBodySetPosition(handle_, origin);
    }
  }
  massPassed_ = true;
}

}  // namespace rt::physics
