#pragma once
#include <span>
#include <vector>

#include "runtime/physics/Vec2.hpp"

namespace rt::physics::detail {

struct Area {
  double area = 0;
  Vec2 centroid;
};

// Signed shoelace area and centroid of a polygon (positive when clockwise on screen, y down).
Area polygonArea(std::span<const Vec2> polygon);
// `subject` clipped by the convex polygon `clip`: the subject may be any simple polygon.
std::vector<Vec2> clipByConvex(std::span<const Vec2> subject, std::span<const Vec2> clip);

// Overlap of two shapes in world coordinates: exact areas; for a circle the centroid comes
// from a fine regular polygon.
Area overlapPolygons(std::span<const Vec2> a, std::span<const Vec2> b);
Area overlapCirclePolygon(Vec2 centre, double radius, std::span<const Vec2> polygon);
Area overlapCircles(Vec2 centreA, double radiusA, Vec2 centreB, double radiusB);

}  // namespace rt::physics::detail
