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

// For a body no space has held yet: nothing to wake and no contacts to tell, so Chipmunk's
// setters would only store values. Bit for bit what cpBodySetMass and cpBodySetMoment make of a
// dynamic body; and what cpBodySetCenterOfGravity, then cpBodySetPosition back at the old
// position, make of one that has not turned (an angle of +0), which canSetNewBodyCentre tells.
void setNewBodyMass(cpBody* body, double mass, double moment);
bool canSetNewBodyCentre(const cpBody* body);
void setNewBodyCentre(cpBody* body, Vec2 centre);

}  // namespace rt::physics::detail
