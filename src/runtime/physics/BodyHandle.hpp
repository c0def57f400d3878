#pragma once
#include "runtime/physics/Vec2.hpp"

struct cpBody;

namespace rt::physics {
enum class BodyType;
}

namespace rt::physics::detail {

// Chipmunk's new body of `type` at `position`, bit for bit what cpBodyNew (or its static and
// kinematic forms) and cpBodySetPosition make; freed with cpBodyFree.
cpBody* newBodyHandle(BodyType type, Vec2 position);

}  // namespace rt::physics::detail
