#include "runtime/physics/Space.hpp"

#include <chipmunk.h>
#include <chipmunk_structs.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "runtime/lang/Error.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Constraint.hpp"
#include "runtime/physics/DebugDraw.hpp"
#include "runtime/physics/Overlap.hpp"
#include "runtime/physics/Shape.hpp"

namespace rt::physics {

struct Listener::Table {
  struct Entry {
    std::uint64_t id;
    ContactEvent event;
    ContactKind kind;
    std::uint32_t first;
    std::uint32_t second;
    ContactHandler handler;
    bool removed = false;
  };
  // Entries stay put while handlers run, so a handler may register or remove listeners.
  std::vector<std::unique_ptr<Entry>> entries;
  std::uint64_t nextId = 1;
  int walking = 0;
  bool anyRemoved = false;
  std::size_t preCount = 0;
  std::size_t contactCount = 0;
  // Bits of the first 64 entries by event, and a stamp that changes with the entries, so that
  // bodies can keep which of those entries their callback types could match.
  std::uint64_t preBits = 0;
  std::uint64_t contactBits = 0;
  std::uint64_t epoch = nextEpoch();

  static std::uint64_t nextEpoch() {
    static std::uint64_t counter = 0;
    return ++counter;
  }

  void changed() {
    epoch = nextEpoch();
    preBits = contactBits = 0;
    for (std::size_t i = 0; i < entries.size() && i < 64; ++i) {
      if (entries[i]->removed) continue;
      (entries[i]->event == ContactEvent::pre ? preBits : contactBits) |= std::uint64_t{1} << i;
    }
  }

  void compact() {
    if (walking == 0 && anyRemoved) {
      std::erase_if(entries, [](const auto& e) { return e->removed; });
      anyRemoved = false;
      changed();
    }
  }
};

void Listener::remove() {
  const auto table = table_.lock();
  if (!table) return;
  for (auto& entry : table->entries) {
    if (entry->id != id_ || entry->removed) continue;
    entry->removed = true;
    table->anyRemoved = true;
    (entry->event == ContactEvent::pre ? table->preCount : table->contactCount)--;
    table->changed();
    break;
  }
  table->compact();
}

bool Listener::active() const {
  const auto table = table_.lock();
  if (!table) return false;
  return std::any_of(table->entries.begin(), table->entries.end(),
                     [&](const auto& e) { return e->id == id_ && !e->removed; });
}

namespace {

constexpr std::uint8_t bit(ContactKind kind) {
  return static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind));
}

ContactKind kindOf(const Shape& a, const Shape& b) {
  if (a.sensor() || b.sensor()) return ContactKind::sensor;
  if (a.fluid() || b.fluid()) return ContactKind::fluid;
  return ContactKind::solid;
}

bool meets(std::int32_t groupA, std::int32_t maskA, std::int32_t groupB, std::int32_t maskB) {
  return (groupA & maskB) != 0 && (groupB & maskA) != 0;
}

bool filtersAccept(ContactKind kind, const Filter& a, const Filter& b) {
  switch (kind) {
    case ContactKind::sensor:
      return meets(a.sensorGroup, a.sensorMask, b.sensorGroup, b.sensorMask);
    case ContactKind::fluid:
      return meets(a.fluidGroup, a.fluidMask, b.fluidGroup, b.fluidMask);
    case ContactKind::solid:
      break;
  }
  return meets(a.collisionGroup, a.collisionMask, b.collisionGroup, b.collisionMask);
}

Shape* shapeOf(const cpShape* shape) { return static_cast<Shape*>(cpShapeGetUserData(shape)); }

std::vector<Vec2> worldCorners(const Shape& shape) {
  std::vector<Vec2> corners;
  corners.reserve(shape.points().size());
  for (const Vec2& p : shape.points()) corners.push_back(shape.body()->localToWorld(p));
  return corners;
}

detail::Area overlapOf(const Shape& a, const Shape& b) {
  const bool circleA = a.form() == Shape::Form::circle;
  const bool circleB = b.form() == Shape::Form::circle;
  if (circleA && circleB) {
    return detail::overlapCircles(a.body()->localToWorld(a.centre()), a.radius(),
                                  b.body()->localToWorld(b.centre()), b.radius());
  }
  if (circleA)
    return detail::overlapCirclePolygon(a.body()->localToWorld(a.centre()), a.radius(), worldCorners(b));
  if (circleB)
    return detail::overlapCirclePolygon(b.body()->localToWorld(b.centre()), b.radius(), worldCorners(a));
  return detail::overlapPolygons(worldCorners(a), worldCorners(b));
}

}  // namespace

// The Chipmunk callbacks of the one collision handler every pair of shapes goes through.
struct SpaceAccess {
  static cpBool begin(cpArbiter* arbiter, cpSpace*, cpDataPointer) {
    cpShape* ca;
    cpShape* cb;
    cpArbiterGetShapes(arbiter, &ca, &cb);
    const Shape* a = shapeOf(ca);
    const Shape* b = shapeOf(cb);
    if (!a || !b) return cpFalse;  // leaving the simulation after this step
    const ContactKind kind = kindOf(*a, *b);
    if (kind == ContactKind::fluid && a->fluid() && b->fluid()) return cpFalse;
    return filtersAccept(kind, a->filter(), b->filter()) ? cpTrue : cpFalse;
  }

  // Runs for every pair of shapes in contact on every step: it reads Chipmunk's structures
  // directly, as the accessor calls cost more than the work.
  static cpBool preSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer data) {
    Space& space = *static_cast<Space*>(data);
    const cpShape* ca = arbiter->swapped ? arbiter->b : arbiter->a;
    const cpShape* cb = arbiter->swapped ? arbiter->a : arbiter->b;
    Shape* a = static_cast<Shape*>(ca->userData);
    Shape* b = static_cast<Shape*>(cb->userData);
    if (!a || !b) return cpFalse;
    Arbiter& record = space.filling_.emplace_back();
    record.kind_ = kindOf(*a, *b);
    record.firstShape_ = a;
    record.secondShape_ = b;
    record.first_ = a->body_;
    record.second_ = b->body_;
    const cpVect n = arbiter->n;
    record.normal_ = arbiter->swapped ? Vec2{-n.x, -n.y} : Vec2{n.x, n.y};
    record.contactCount_ = std::min(arbiter->count, Arbiter::maxContacts);
    const cpVect pa = arbiter->body_a->p;
    const cpVect pb = arbiter->body_b->p;
    for (int i = 0; i < record.contactCount_; ++i) {
      const cpContact& c = arbiter->contacts[i];
      const cpVect p1 = cpvadd(pa, c.r1);
      const cpVect p2 = cpvadd(pb, c.r2);
      auto& out = record.contacts_[static_cast<std::size_t>(i)];
      out.point = {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
      out.penetration = std::max(0.0, -cpvdot(cpvsub(p2, p1), n));
    }
    space.track(record, a->alone_ && b->alone_, arbiter->state == CP_ARBITER_STATE_FIRST_COLLISION);
    switch (record.kind_) {
      case ContactKind::solid:
        arbiter->u = Material::contactFriction(a->surface(), b->surface());
        arbiter->e = Material::contactElasticity(a->surface(), b->surface());
        break;
      case ContactKind::fluid:
        record.overlap_ = overlapOf(*a, *b).area;
        break;
      case ContactKind::sensor:
        break;
    }
    if (space.listeners_->preCount > 0) space.dispatchPre(record);
    if (record.kind_ == ContactKind::fluid && record.live_) immerse(space, record);
    return cpTrue;
  }

  // Lifts and slows the body in the fluid by the overlap of the two shapes.
  static void immerse(Space& space, const Arbiter& record) {
    const detail::Area overlap = overlapOf(*record.firstShape_, *record.secondShape_);
    const Shape& fluid = record.firstShape_->fluid() ? *record.firstShape_ : *record.secondShape_;
    const Shape& other = &fluid == record.firstShape_ ? *record.secondShape_ : *record.firstShape_;
    Body& body = *other.body_;
    if (body.simType_ != BodyType::dynamicBody || overlap.area <= 0) return;
    const double dt = space.timeStep_;
    const double displaced = fluid.fluidDensity() * overlap.area;
    const Vec2 lift = space.gravity_ * (-displaced * dt);
    const cpVect at = cpv(overlap.centroid.x, overlap.centroid.y);
    const cpVect v = cpBodyGetVelocityAtWorldPoint(body.handle_, at);
    const double slowing = std::min(1.0, fluid.fluidViscosity() * displaced * dt / body.mass_);
    const cpVect drag = cpvmult(v, -slowing * body.mass_);
    cpBodyApplyImpulseAtWorldPoint(body.handle_, cpvadd(cpv(lift.x, lift.y), drag), at);
  }
};

Space::Space(const SpaceOptions& options) : listeners_(std::make_shared<Listener::Table>()) {
  if (!options.gravity.finite()) throw rt::Error("gravity must be finite");
  if (options.iterations < 1) throw rt::Error("a space needs at least 1 solver iteration");
  if (!std::isfinite(options.timeStep) || options.timeStep <= 0) {
    throw rt::Error("the time step must be positive and finite");
  }
  handle_ = cpSpaceNew();
  setGravity(options.gravity);
  setIterations(options.iterations);
  setTimeStep(options.timeStep);
  cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(handle_);
  handler->beginFunc = &SpaceAccess::begin;
  handler->preSolveFunc = &SpaceAccess::preSolve;
  handler->postSolveFunc = [](cpArbiter*, cpSpace*, cpDataPointer) {};
  handler->separateFunc = [](cpArbiter*, cpSpace*, cpDataPointer) {};
  handler->userData = this;
  // Taking the default handler marks the space as using wildcard handlers, which costs every
  // contact two more handler lookups on every step. There are none (the four functions above
  // call no wildcard handler), so the mark goes.
  handle_->usesWildcards = cpFalse;
}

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
  for (Body* b : indexedBodies_) b->arbiters_.clear();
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
  if (body.space_ || (body.simSpace_ && body.simSpace_ != this))
    throw rt::Error("the body is in another space");
  body.space_ = this;
  bodies_.push_back(&body);
  if (locked_) {
    queue({Op::Kind::addBody, &body, nullptr});
  } else if (!body.simSpace_) {
    simAdd(body);
  }
}

void Space::removeBody(Body& body) {
  if (body.space_ != this) return;
  body.space_ = nullptr;
  std::erase(bodies_, &body);
  if (locked_) {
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
  if (locked_) {
    queue({Op::Kind::constraint, nullptr, &constraint});
  } else {
    syncConstraint(constraint);
  }
}

void Space::removeConstraint(Constraint& constraint) {
  if (constraint.space_ != this) return;
  constraint.space_ = nullptr;
  std::erase(constraints_, &constraint);
  if (locked_) {
    queue({Op::Kind::constraint, nullptr, &constraint});
  } else {
    syncConstraint(constraint);
  }
}

Listener Space::listen(ContactEvent event, ContactKind kind, CallbackType first, CallbackType second,
                       ContactHandler handler) {
  if (!handler) throw rt::Error("a listener needs a handler");
  Listener::Table& table = *listeners_;
  const std::uint64_t id = table.nextId++;
  table.entries.push_back(std::make_unique<Listener::Table::Entry>(
      Listener::Table::Entry{id, event, kind, first.id(), second.id(), std::move(handler)}));
  (event == ContactEvent::pre ? table.preCount : table.contactCount)++;
  table.changed();
  return Listener(listeners_, id);
}

void Space::step() {
  if (locked_) throw rt::Error("a space cannot step while it is stepping");
  locked_ = true;
  ++stepCount_;
  filling_.clear();
  groups_.clear();
  // The listener table keeps its places for the whole step: groups refer to them.
  ++listeners_->walking;
  // Listeners registered from now on wait for the next step.
  stepListenerCount_ = listeners_->entries.size();
  cpSpaceStep(handle_, timeStep_);
  std::swap(filling_, published_);
  indexValid_ = false;
  groupContacts();
  dispatchContacts();
  --listeners_->walking;
  listeners_->compact();
  locked_ = false;
  flush();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void Space::debugDraw(DebugDraw& draw) {
  const bool wasLocked = locked_;
  locked_ = true;
  try {
    std::vector<Vec2> corners;
    for (const Body* body : std::vector<Body*>(bodies_)) {
      if (body->space_ != this) continue;
      for (const auto& shape : body->shapes()) {
        if (shape->form() == Shape::Form::circle) {
          draw.drawCircle(*shape, body->localToWorld(shape->centre()), shape->radius(), body->rotation());
        } else {
          corners = worldCorners(*shape);
          draw.drawPolygon(*shape, corners);
        }
      }
    }
    for (const Constraint* c : std::vector<Constraint*>(constraints_)) {
      if (c->space_ == this && c->first_) draw.drawJoint(c->worldAnchorA(), c->worldAnchorB());
    }
  } catch (...) {
    locked_ = wasLocked;
    if (!locked_) flush();
    throw;
  }
  locked_ = wasLocked;
  if (!locked_) flush();
}

void Space::simAdd(Body& body) {
  body.applyMakeup();
  cpSpaceAddBody(handle_, body.handle_);
  body.simSpace_ = this;
  ++body.simSerial_;
  body.partners_.clear();
  for (auto& shape : body.shapes_) simAddShape(*shape);
  syncConstraintsOf(body);
}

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
  body.partners_.clear();
  body.arbiters_.clear();
  std::erase(indexedBodies_, &body);
  markDead(&body, nullptr);
}

void Space::simAddShape(Shape& shape) {
  cpSpaceAddShape(handle_, shape.handle_);
  shape.simSpace_ = this;
}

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
    if (c->space_ == this || c->simSpace_ == this) syncConstraint(*c);
  }
}

void Space::queue(Op op) {
  if (op.body) op.body->queuedIn_ = this;
  if (op.constraint) op.constraint->queuedIn_ = this;
  ops_.push_back(op);
}

void Space::dropOps(const Body* body, const Constraint* constraint) {
  std::erase_if(ops_, [&](const Op& op) {
    return (body && op.body == body) || (constraint && op.constraint == constraint);
  });
}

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

void Space::forgetBody(Body& body) {
  std::erase(bodies_, &body);
  body.space_ = nullptr;
  markDead(&body, nullptr);
}

void Space::forgetConstraint(Constraint& constraint) {
  std::erase(constraints_, &constraint);
  constraint.space_ = nullptr;
}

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
  body.arbiters_.clear();
  std::erase(indexedBodies_, &body);
  markDead(&body, nullptr);
}

void Space::parkConstraint(Constraint& constraint) {
  parkedConstraints_.push_back(constraint.handle_);
  constraint.handle_ = nullptr;
  constraint.simSpace_ = nullptr;
}

void Space::markDead(const Body* body, const Shape* shape) {
  const auto mark = [&](std::vector<Arbiter>& records) {
    for (Arbiter& r : records) {
      if ((body && (r.first_ == body || r.second_ == body)) ||
          (shape && (r.firstShape_ == shape || r.secondShape_ == shape))) {
        r.live_ = false;
      }
    }
  };
  mark(filling_);
  mark(published_);
  indexValid_ = false;
}

// Finds the pair's group of this step, and whether the pair met in this kind last step. The
// record of who met whom lives on the body of the lower id.
void Space::track(Arbiter& r, bool onlyShapes, bool firstTouch) {
  const std::uint64_t now = stepCount_;
  if (onlyShapes) {
    // Each body has this one shape: the pair of shapes is the pair of bodies, and Chipmunk
    // knows whether they touched on the step before.
    r.group_ = static_cast<std::uint32_t>(groups_.size());
    groups_.push_back(
        {r.first_, r.second_, bit(r.kind_), firstTouch ? bit(r.kind_) : std::uint8_t{0}, 0, 1, 0, 0});
    matchListeners(groups_.back());
    return;
  }
  Body* low = r.first_->id_ < r.second_->id_ ? r.first_ : r.second_;
  const Body* high = low == r.first_ ? r.second_ : r.first_;
  Body::Partner* partner = nullptr;
  auto& partners = low->partners_;
  for (std::size_t j = 0; j < partners.size();) {
    Body::Partner& p = partners[j];
    if (p.id == high->id_) {
      partner = &p;
      break;
    }
    if (p.groupStep + 1 < now) {  // they parted more than a step ago
      p = partners.back();
      partners.pop_back();
      continue;
    }
    ++j;
  }
  if (!partner) {
    partners.push_back({high->id_, high->simSerial_, {0, 0, 0}, 0, 0});
    partner = &partners.back();
  } else if (partner->serial != high->simSerial_) {
    *partner = {high->id_, high->simSerial_, {0, 0, 0}, 0, 0};  // it left and came back
  }
  if (partner->groupStep != now) {
    partner->groupStep = now;
    partner->group = static_cast<std::uint32_t>(groups_.size());
    groups_.push_back({r.first_, r.second_, 0, 0, 0, 0, 0, 0});
    matchListeners(groups_.back());
  }
  Group& group = groups_[partner->group];
  const auto k = static_cast<std::size_t>(r.kind_);
  if (!(group.present & bit(r.kind_))) {
    group.present |= bit(r.kind_);
    const bool metLastStep = partner->seen[k] != 0 && partner->seen[k] + 1 == now;  // steps count from 1
    if (!metLastStep) group.begun |= bit(r.kind_);
    partner->seen[k] = now;
  }
  ++group.count;
  r.group_ = partner->group;
}

void Space::groupContacts() {
  std::uint32_t offset = 0;
  for (Group& g : groups_) {
    g.offset = offset;
    offset += g.count;
    g.count = 0;
  }
  groupArbiters_.resize(offset);
  for (const Arbiter& r : published_) {
    Group& g = groups_[r.group_];
    groupArbiters_[g.offset + g.count++] = &r;
  }
}

namespace {

bool carries(const Body& body, std::uint32_t type) {
  for (const CallbackType& t : body.callbackTypes()) {
    if (t.id() == type) return true;
  }
  return false;
}

// The pair ordered for the listener: first carries its first type, second its second.
template <class Entry>
bool orderFor(const Entry& e, Body*& first, Body*& second) {
  if (carries(*first, e.first) && carries(*second, e.second)) return true;
  if (carries(*second, e.first) && carries(*first, e.second)) {
    std::swap(first, second);
    return true;
  }
  return false;
}

}  // namespace

// Which of the first 64 listeners could take the pair as it stands (`straight`) or turned
// round (`crossed`), by the callback types the bodies carry as the pair first meets in a step.
void Space::matchListeners(Group& group) const {
  const Listener::Table& table = *listeners_;
  for (Body* body : {group.first, group.second}) {
    if (body->maskEpoch_ == table.epoch) continue;
    body->firstMask_ = body->secondMask_ = 0;
    for (std::size_t i = 0; i < table.entries.size() && i < 64; ++i) {
      const auto& e = *table.entries[i];
      if (carries(*body, e.first)) body->firstMask_ |= std::uint64_t{1} << i;
      if (carries(*body, e.second)) body->secondMask_ |= std::uint64_t{1} << i;
    }
    body->maskEpoch_ = table.epoch;
  }
  group.straight = group.first->firstMask_ & group.second->secondMask_;
  group.crossed = group.second->firstMask_ & group.first->secondMask_ & ~group.straight;
}

// Calls `call(entry, crossed)` for the listeners in `bits` and every listener past the 64th,
// in the order they were registered, until it returns false.
template <class Call>
void Space::forEachListener(const Group& group, std::uint64_t bits, Call call) {
  Listener::Table& table = *listeners_;
  const std::size_t count = std::min(table.entries.size(), stepListenerCount_);
  while (bits) {
    const int i = std::countr_zero(bits);
    bits &= bits - 1;
    if (static_cast<std::size_t>(i) >= count) break;
    if (!call(*table.entries[static_cast<std::size_t>(i)], ((group.crossed >> i) & 1) != 0)) return;
  }
  for (std::size_t i = 64; i < count; ++i) {
    const auto& e = *table.entries[i];
    Body* first = group.first;
    Body* second = group.second;
    if (!orderFor(e, first, second)) continue;
    if (!call(e, first != group.first)) return;
  }
}

void Space::dispatchContacts() {
  Listener::Table& table = *listeners_;
  if (table.contactCount == 0) return;
  for (const Group& g : groups_) {
    const std::uint64_t bits = (g.straight | g.crossed) & table.contactBits;
    if (!bits && table.entries.size() <= 64) continue;
    const std::span<const Arbiter* const> arbiters(groupArbiters_.data() + g.offset, g.count);
    forEachListener(g, bits, [&](const Listener::Table::Entry& e, bool crossed) {
      if (e.removed || e.event == ContactEvent::pre) return true;
      const std::uint8_t wanted = e.event == ContactEvent::begin ? g.begun : g.present;
      if (!(wanted & bit(e.kind))) return true;
      // Bodies that ended or left meanwhile are not reported.
      if (std::none_of(arbiters.begin(), arbiters.end(), [](const Arbiter* a) { return a->live_; }))
        return false;
      if (g.first->space_ != this || g.second->space_ != this) return false;
      try {
        e.handler(Contact{e.event, e.kind, crossed ? *g.second : *g.first, crossed ? *g.first : *g.second,
                          arbiters});
      } catch (...) {
        if (!failure_) failure_ = std::current_exception();
      }
      return true;
    });
  }
}

void Space::dispatchPre(Arbiter& arbiter) {
  Listener::Table& table = *listeners_;
  const Group& group = groups_[arbiter.group_];
  const std::uint64_t bits = (group.straight | group.crossed) & table.preBits;
  if (!bits && table.entries.size() <= 64) return;
  const Arbiter* one = &arbiter;
  forEachListener(group, bits, [&](const Listener::Table::Entry& e, bool crossed) {
    if (e.removed || e.event != ContactEvent::pre || e.kind != arbiter.kind_) return true;
    if (!arbiter.live_ || arbiter.first_->space_ != this || arbiter.second_->space_ != this) return false;
    Body& first = crossed ? *group.second : *group.first;
    Body& second = crossed ? *group.first : *group.second;
    try {
      e.handler(Contact{ContactEvent::pre, arbiter.kind_, first, second, std::span(&one, 1)});
    } catch (...) {
      if (!failure_) failure_ = std::current_exception();  // never through Chipmunk's C frames
    }
    return true;
  });
}

void Space::indexArbiters() const {
  if (indexValid_) return;
  for (Body* b : indexedBodies_) b->arbiters_.clear();
  indexedBodies_.clear();
  for (const Arbiter& r : published_) {
    if (!r.live_) continue;
    for (Body* b : {r.first_, r.second_}) {
      if (b->arbiters_.empty()) indexedBodies_.push_back(b);
      b->arbiters_.push_back(&r);
    }
  }
  indexValid_ = true;
}

}  // namespace rt::physics
