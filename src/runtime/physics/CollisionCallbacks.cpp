#include "runtime/physics/CollisionCallbacks.hpp"

#include <chipmunk.h>
#include <chipmunk_structs.h>

#include <algorithm>

#include "runtime/physics/Body.hpp"
#include "runtime/physics/ContactBook.hpp"
#include "runtime/physics/ContactRules.hpp"
#include "runtime/physics/Overlap.hpp"
#include "runtime/physics/RollingFriction.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Space.hpp"

namespace rt::physics {
namespace {

Shape* shapeOf(const cpShape* shape) { return static_cast<Shape*>(cpShapeGetUserData(shape)); }

}  // namespace

void CollisionCallbacks::install(Space& space) {
  cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space.handle_);

  handler->beginFunc = [](cpArbiter* arbiter, cpSpace*, cpDataPointer) -> cpBool {
    cpShape* ca;
    cpShape* cb;
    cpArbiterGetShapes(arbiter, &ca, &cb);
    const Shape* a = shapeOf(ca);
    const Shape* b = shapeOf(cb);
    if (!a || !b) return cpFalse;  // leaving the simulation after this step
    return contact::meet(*a, *b) ? cpTrue : cpFalse;
  };

  // Runs for every pair of shapes in contact on every substep: it reads Chipmunk's structures
  // directly, as the accessor calls cost more than the work.
  handler->preSolveFunc = [](cpArbiter* arbiter, cpSpace*, cpDataPointer data) -> cpBool {
    Space& space = *static_cast<Space*>(data);
    const cpShape* ca = arbiter->swapped ? arbiter->b : arbiter->a;
    const cpShape* cb = arbiter->swapped ? arbiter->a : arbiter->b;
    Shape* a = static_cast<Shape*>(ca->userData);
    Shape* b = static_cast<Shape*>(cb->userData);
    if (!a || !b) return cpFalse;
    Arbiter& record = space.contacts_->add();
    record.kind_ = contact::kindOf(*a, *b);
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
    space.contacts_->track(record, a->alone_ && b->alone_,
                           arbiter->state == CP_ARBITER_STATE_FIRST_COLLISION);
    switch (record.kind_) {
      case ContactKind::solid:
        arbiter->u = Material::contactFriction(a->surface(), b->surface());
        arbiter->e = Material::contactElasticity(a->surface(), b->surface());
        RollingFriction::touch(*a, *b, record.normal_);
        break;
      case ContactKind::fluid:
        record.overlap_ = contact::overlapOf(*a, *b).area;
        break;
      case ContactKind::sensor:
        break;
    }
    space.contacts_->dispatchPre(record);
    if (record.kind_ == ContactKind::fluid && record.live_)
      contact::immerse(*a, *b, space.gravity_, space.substepTime_);
    return cpTrue;
  };

  handler->postSolveFunc = [](cpArbiter*, cpSpace*, cpDataPointer) {};
  handler->separateFunc = [](cpArbiter*, cpSpace*, cpDataPointer) {};
  handler->userData = &space;
  // Taking the default handler marks the space as using wildcard handlers, which costs every
  // contact two more handler lookups on every step. There are none (the four functions above
  // call no wildcard handler), so the mark goes.
  space.handle_->usesWildcards = cpFalse;
}

}  // namespace rt::physics
