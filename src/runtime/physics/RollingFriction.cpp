/*
 * Slows rolling balls inside Chipmunk's velocity step. `fit` decides whether a body rolls, stores
 * the answer and installs the update; `touch` reads that stored answer and queues contacts on the
 * body; the update spends the queue and empties it. A body whose shapes or type change therefore
 * needs `fit` again, or `touch` goes by the old answer.
 */
#include "runtime/physics/RollingFriction.hpp"

#include <chipmunk.h>

#include <algorithm>
#include <cmath>

#include "runtime/physics/Body.hpp"
#include "runtime/physics/Shape.hpp"

namespace rt::physics {
bool RollingFriction::rolls(const Body& body) {
  return body.shapes().size() == 1 && body.shapes()[0]->form() == Shape::Form::circle && body.rotatable() &&
         body.type() == BodyType::dynamicBody;
}

void RollingFriction::touch(const Shape& a, const Shape& b, Vec2 normal) {
  const bool aRolls = a.body()->rolling_;
  const bool bRolls = b.body()->rolling_;
  if (!aRolls && !bRolls) return;
  const double coefficient = std::sqrt(a.surface().rollingFriction() * b.surface().rollingFriction());
  if (!(coefficient > 0)) return;
  if (aRolls) a.body()->rollingContacts_.push_back({normal, coefficient});
  // The stored normal points from the ball into the surface, so the second body takes it reversed.
  if (bRolls) b.body()->rollingContacts_.push_back({-normal, coefficient});
}

void RollingFriction::fit(Body& body) {
  body.rolling_ = rolls(body);
  body.rollingContacts_.clear();
  if (!body.rolling_) {
    cpBodySetVelocityUpdateFunc(body.handle_, cpBodyUpdateVelocity);
    return;
  }
  cpBodySetVelocityUpdateFunc(body.handle_, [](cpBody* handle, cpVect gravity, cpFloat damping, cpFloat dt) {
    cpBodyUpdateVelocity(handle, gravity, damping, dt);
    auto* owner = static_cast<Body*>(cpBodyGetUserData(handle));
    if (!owner) return;
    Body& b = *owner;
    if (b.rollingContacts_.empty()) return;
    if (b.simType_ == BodyType::dynamicBody) {
      const double r = b.shapes()[0]->radius();
      const double m = cpBodyGetMass(handle);
      const double mr2 = m * r * r;
      const double share = mr2 / (mr2 + cpBodyGetMoment(handle));
      double spin = cpBodyGetAngularVelocity(handle);
      cpVect v = cpBodyGetVelocity(handle);
      for (const Body::RollingContact& c : b.rollingContacts_) {
        // Under gravity (0, 980) a floor's normal (0, 1) gives 980, a wall's gives 0, and a
        // ceiling's -980 is raised to 0.
        const double pressing = std::max(0.0, gravity.x * c.normal.x + gravity.y * c.normal.y);
        // Capped at the speed the spin still has, so friction can stop the ball but not turn it
        // back.
        const double lost = std::min(std::abs(spin) * r, c.coefficient * pressing / r * share * dt);
        if (!(lost > 0)) continue;
        const double sign = spin > 0 ? 1.0 : -1.0;
        spin -= sign * lost / r;
        // Along the surface (its tangent turned from the normal), rolling speed is -spin * r.
        v = cpvadd(v, cpv(-c.normal.y * sign * lost, c.normal.x * sign * lost));
      }
      cpBodySetAngularVelocity(handle, spin);
      cpBodySetVelocity(handle, v);
    }
    // Emptied even when the body is not dynamic just now, or old contacts would slow it later.
    b.rollingContacts_.clear();
  });
}

}  // namespace rt::physics
