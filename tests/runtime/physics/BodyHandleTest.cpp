#include <chipmunk.h>
#include <chipmunk_structs.h>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "runtime/physics/Body.hpp"
#include "runtime/physics/BodyHandle.hpp"

namespace rt::physics {
namespace {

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
  const Vec2 positions[] = {{0, 0}, {-0.0, -0.0}, {12.5, -3.25}, {1e300, -1e-300}, {tiny, -tiny}};
  for (BodyType type : {BodyType::staticBody, BodyType::kinematicBody, BodyType::dynamicBody}) {
    for (Vec2 position : positions) {
      cpBody* ours = detail::newBodyHandle(type, position);
      cpBody* theirs = chipmunkBody(type, position);
      EXPECT_EQ(std::memcmp(ours, theirs, sizeof(cpBody)), 0)
          << "type " << static_cast<int>(type) << " at " << position.x << ", " << position.y;
      cpBodyFree(ours);
      cpBodyFree(theirs);
    }
  }
}

}  // namespace
}  // namespace rt::physics
