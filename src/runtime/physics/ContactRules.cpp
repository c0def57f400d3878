/*
 * Decides whether and in what kind of contact two shapes meet, and works out the push a fluid
 * gives a body. The kind comes first, because it selects which group and mask of the filters
 * count. For fluids, immerse turns the shared area and its centroid into a single impulse.
 */
#include "runtime/physics/ContactRules.hpp"

#include <algorithm>

#include "runtime/physics/Body.hpp"
#include "runtime/physics/Material.hpp"
#include "runtime/physics/Shape.hpp"

namespace rt::physics::contact {
namespace {

// Both directions must pass: group 2 against mask 2 is not enough if the other way round gives
// group 1 against mask 4.
bool meets(std::int32_t groupA, std::int32_t maskA, std::int32_t groupB, std::int32_t maskB) {
  return (groupA & maskB) != 0 && (groupB & maskA) != 0;
}

}  // namespace

ContactKind kindOf(bool sensorA, bool fluidA, bool sensorB, bool fluidB) {
  if (sensorA || sensorB) return ContactKind::sensor;
  if (fluidA || fluidB) return ContactKind::fluid;
  return ContactKind::solid;
}

ContactKind kindOf(const Shape& a, const Shape& b) {
  return kindOf(a.sensor(), a.fluid(), b.sensor(), b.fluid());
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

bool meet(const Shape& a, const Shape& b) {
  const ContactKind kind = kindOf(a, b);
  // A pair with a sensor in it has kind sensor and so passes this line, leaving the decision to
  // the sensor filters.
  if (kind == ContactKind::fluid && a.fluid() && b.fluid()) return false;
  return filtersAccept(kind, a.filter(), b.filter());
}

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

// One of the shapes must be a fluid: when `a` is not, `b` is taken for it unasked. Both must be on
// a body.
void immerse(const Shape& a, const Shape& b, Vec2 gravity, double dt) {
  const Shape& fluid = a.fluid() ? a : b;
  const Shape& other = &fluid == &a ? b : a;
  Body& body = *other.body();
  if (!body.movable()) return;
  const detail::Area overlap = overlapOf(a, b);
  if (overlap.area <= 0) return;
  const double displaced = Material::massOf(fluid.fluidDensity(), overlap.area);
  // Buoyancy as an impulse against gravity: with gravity (0, 600), a displaced mass of 2 and dt
  // 0.01 it is (0, -12).
  const Vec2 lift = gravity * (-displaced * dt);
  const Vec2 arm = overlap.centroid - body.centreOfMass();
  const double spin = body.angularVelocity();
  // The velocity of the body at the overlap's centroid, its turning included, so that a spinning
  // body is slowed too.
  const Vec2 v = body.velocity() + Vec2{-spin * arm.y, spin * arm.x};
  // The share of that velocity to take away. A viscosity of 3, displaced mass 2, dt 0.5 and body
  // mass 1 give 3, capped to 1; a larger share would make the drag impulse exceed mass times
  // velocity.
  const double slowing = std::min(1.0, fluid.fluidViscosity() * displaced * dt / body.mass());
  body.applyImpulse(lift + v * (-slowing * body.mass()), overlap.centroid);
}

}  // namespace rt::physics::contact
