/*
 * Compares body handles built by the runtime with bodies built through Chipmunk's public
 * functions, byte for byte. Each test makes both from the same type and position, applies the same
 * changes to each and compares the memory. The Chipmunk side is the reference, so a shortcut in
 * the runtime's version has to leave exactly the state the setters would. chipmunk_structs.h is
 * needed because it defines cpBody, whose size the comparison uses.
 */
#include <chipmunk.h>
#include <chipmunk_structs.h>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "runtime/physics/Body.hpp"
#include "runtime/physics/BodyHandle.hpp"

namespace rt::physics {
namespace {

// The reference body. A dynamic one needs some mass and moment from the start and gets 1 for both.
cpBody* chipmunkBody(BodyType type, Vec2 position) {
  cpBody* body = type == BodyType::staticBody      ? cpBodyNewStatic()
                 : type == BodyType::kinematicBody ? cpBodyNewKinematic()
                                                   : cpBodyNew(1, 1);
  cpBodySetPosition(body, cpv(position.x, position.y));
  return body;
}

// Every byte counts: the simulation reads the whole body, its transform and sleep state too.
TEST(BodyHandle, IsChipmunksOwnNewBodyByteForByte) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  // Signed zeros, the smallest denormal and very large values are where a different order of
  // arithmetic would show up in the bits.
  const Vec2 positions[] = {{0, 0}, {-0.0, -0.0}, {12.5, -3.25}, {1e300, -1e-300}, {tiny, -tiny}};
  for (BodyType type : {BodyType::staticBody, BodyType::kinematicBody, BodyType::dynamicBody}) {
    for (Vec2 position : positions) {
      cpBody* ours = detail::newBodyHandle(type, position);
      cpBody* theirs = chipmunkBody(type, position);
      // memcmp tells -0.0 from 0.0, which a comparison of doubles would not, and it covers padding
      // bytes too.
      EXPECT_EQ(std::memcmp(ours, theirs, sizeof(cpBody)), 0)
          << "type " << static_cast<int>(type) << " at " << position.x << ", " << position.y;
      cpBodyFree(ours);
      cpBodyFree(theirs);
    }
  }
}

// A body taking its makeup before it first joins a space: once with its first shapes, then
// again for each shape added one by one.
TEST(BodyHandle, ANewBodysMassAndCentreAreWhatChipmunksSettersMake) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double inf = std::numeric_limits<double>::infinity();
  const Vec2 positions[] = {{0, 0}, {-0.0, -0.0}, {12.5, -3.25}, {1e300, -1e-300}, {0.1, 0.7}};
  struct Makeup {
    double mass, moment;
    Vec2 centre;
  };
  // Each row is two steps on the same body, so the second has to replace a centre and mass already
  // set. An infinite moment stands for a body that cannot be turned.
  const Makeup makeups[][2] = {
      {{1.89, 852.0, {26, 26}}, {3.78, 2555.4, {52, 26}}},
      {{0.756, inf, {-0.3, 0.1}}, {0.9, inf, {-0.0, 0.0}}},
      {{1, 1, {tiny, -tiny}}, {2.5, 0.125, {1e-300, 7.75}}},
  };
  for (BodyType type : {BodyType::staticBody, BodyType::kinematicBody, BodyType::dynamicBody}) {
    for (Vec2 position : positions) {
      for (const auto& steps : makeups) {
        cpBody* ours = detail::newBodyHandle(type, position);
        cpBody* theirs = chipmunkBody(type, position);
        for (const Makeup& m : steps) {
          // Chipmunk refuses a mass on static and kinematic bodies.
          if (type == BodyType::dynamicBody) {
            detail::setNewBodyMass(ours, m.mass, m.moment);
            cpBodySetMass(theirs, m.mass);
            cpBodySetMoment(theirs, m.moment);
          }
          ASSERT_TRUE(detail::canSetNewBodyCentre(ours));
          detail::setNewBodyCentre(ours, m.centre);
          // Chipmunk stores the world position of the centre of gravity, so after the centre
          // changes the old origin is set again to recompute it. Origin (12.5, -3.25) with centre
          // (26, 26) gives (38.5, 22.75).
          const cpVect origin = cpBodyGetPosition(theirs);
          cpBodySetCenterOfGravity(theirs, cpv(m.centre.x, m.centre.y));
          cpBodySetPosition(theirs, origin);
          EXPECT_EQ(std::memcmp(ours, theirs, sizeof(cpBody)), 0)
              << "type " << static_cast<int>(type) << " at " << position.x << ", " << position.y
              << ", centre " << m.centre.x << ", " << m.centre.y;
        }
        cpBodyFree(ours);
        cpBodyFree(theirs);
      }
    }
  }
}

TEST(BodyHandle, OnlyABodyAtAnAngleOfPlusZeroHasItsCentreSetWithoutChipmunk) {
  // -0.0 equals 0 in a plain comparison, so the check has to look at the sign bit as well.
  for (double angle : {-0.0, 0.25, -1e-300}) {
    cpBody* body = detail::newBodyHandle(BodyType::dynamicBody, {});
    cpBodySetAngle(body, angle);
    EXPECT_FALSE(detail::canSetNewBodyCentre(body)) << angle;
    cpBodyFree(body);
  }
}

}  // namespace
}  // namespace rt::physics
