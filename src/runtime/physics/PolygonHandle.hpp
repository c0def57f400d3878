#pragma once
#include <span>

#include "runtime/physics/Vec2.hpp"

struct cpBody;
struct cpShape;

namespace rt::physics::detail {

// Chipmunk's polygon shape of `corners` on `body`, with the corners Chipmunk's own convex hull
// would keep, in its order. Axis-aligned rectangles, most of a level's shapes, skip the hull:
// their hull is known beforehand.
cpShape* newPolygonHandle(cpBody* body, std::span<const Vec2> corners);

}  // namespace rt::physics::detail
