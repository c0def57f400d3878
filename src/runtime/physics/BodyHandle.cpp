#include "runtime/physics/BodyHandle.hpp"

#include <chipmunk.h>
#include <chipmunk_structs.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "runtime/physics/Body.hpp"

namespace rt::physics::detail {
namespace {

// Chipmunk sets every new body of a type up the same way, through setters that each check and
// recompute: copying a body it made once gives the same bytes for a fraction of the work.
class BodyPrototypes {
 public:
  BodyPrototypes() {
    keep(BodyType::staticBody, cpBodyNewStatic());
    keep(BodyType::kinematicBody, cpBodyNewKinematic());
    keep(BodyType::dynamicBody, cpBodyNew(1, 1));
  }
  const cpBody& of(BodyType type) const { return bodies_[static_cast<int>(type)]; }

 private:
  void keep(BodyType type, cpBody* fresh) {
    bodies_[static_cast<int>(type)] = *fresh;
    cpBodyFree(fresh);
  }
  cpBody bodies_[3];
};

const cpBody& prototype(BodyType type) {
  static const BodyPrototypes prototypes;
  return prototypes.of(type);
}

// What cpBodySetPosition does to a new body: its centre of mass sits at its origin and it has
// not turned, so Chipmunk's sum of the centre's offset (0, which turns -0 into 0) and the
// position becomes the position and the transform's translation; nothing else changes. Done
// here, it spares a sine and a cosine per body.
void placeNew(cpBody& body, Vec2 position) {
  const cpVect p = cpv(position.x + 0.0, position.y + 0.0);
  body.p = p;
  body.transform.tx = p.x;
  body.transform.ty = p.y;
}

}  // namespace

cpBody* newBodyHandle(BodyType type, Vec2 position) {
  // Chipmunk frees its bodies with free().
  auto* body = static_cast<cpBody*>(std::malloc(sizeof(cpBody)));
  if (!body) throw std::bad_alloc();
  std::memcpy(body, &prototype(type), sizeof(cpBody));
  placeNew(*body, position);
  return body;
}

void setNewBodyMass(cpBody* body, double mass, double moment) {
  body->m = mass;
  body->m_inv = mass == 0 ? INFINITY : 1 / mass;
  body->i = moment;
  body->i_inv = moment == 0 ? INFINITY : 1 / moment;
}

bool canSetNewBodyCentre(const cpBody* body) { return body->a == 0 && !std::signbit(body->a); }

void setNewBodyCentre(cpBody* body, Vec2 centre) {
  const cpVect origin = cpTransformPoint(body->transform, cpvzero);
  body->cog = cpv(centre.x, centre.y);
  const cpVect p = cpvadd(cpTransformVect(body->transform, body->cog), origin);
  body->p = p;
  // The turn of an angle of +0, where Chipmunk would take its cosine and sine.
  const cpVect rot = cpv(1, 0);
  const cpVect c = body->cog;
  body->transform = cpTransformNewTranspose(rot.x, -rot.y, p.x - (c.x * rot.x - c.y * rot.y), rot.y, rot.x,
                                            p.y - (c.x * rot.y + c.y * rot.x));
}

}  // namespace rt::physics::detail
