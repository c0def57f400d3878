/*
 * Measures how much two shapes overlap and where the middle of the overlap lies. For two polygons,
 * one is clipped by the other and the remainder measured. With a circle the work splits: the area
 * comes from formulas for sectors and chords, while the centroid, unless one circle lies within
 * the other, comes from clipping a regular polygon through the same code.
 */
#include "runtime/physics/Overlap.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::physics::detail {
namespace {

constexpr int circleSides = 48;

// The corners lie on the circle, so this polygon covers about 0.3% less than the disc; only
// centroids are taken from it.
std::vector<Vec2> circlePolygon(Vec2 centre, double radius) {
  std::vector<Vec2> points;
  points.reserve(circleSides);
  for (int i = 0; i < circleSides; ++i) {
    const double a = 2 * std::numbers::pi * i / circleSides;
    points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return points;
}

// Signed area of the circle of radius r at the origin cut by the triangle (origin, a, b).
double circleTriangleArea(Vec2 a, Vec2 b, double r) {
  const auto sector = [r](Vec2 p, Vec2 q) { return 0.5 * r * r * std::atan2(cross(p, q), dot(p, q)); };
  const double ra = a.length();
  const double rb = b.length();
  const Vec2 d = b - a;
  const double dd = dot(d, d);
  if (dd == 0) return 0;
  // Where the segment a + t d meets the circle.
  const double bq = dot(a, d);
  const double disc = bq * bq - dd * (dot(a, a) - r * r);
  if (disc <= 0) return sector(a, b);  // the segment misses the circle
  const double root = std::sqrt(disc);
  // Clamping keeps both points on the segment: an end inside the circle becomes its own point, and
  // crossings that lie past one end of the segment collapse the chord to nothing, leaving only a
  // sector.
  const double t1 = std::clamp((-bq - root) / dd, 0.0, 1.0);
  const double t2 = std::clamp((-bq + root) / dd, 0.0, 1.0);
  const Vec2 p1 = a + d * t1;
  const Vec2 p2 = a + d * t2;
  double area = 0;
  area += ra <= r ? 0 : sector(a, p1);
  area += 0.5 * cross(p1, p2);
  area += rb <= r ? 0 : sector(p2, b);
  return area;
}

}  // namespace

Area polygonArea(std::span<const Vec2> polygon) {
  Area result;
  const std::size_t n = polygon.size();
  if (n < 3) return result;
  double twice = 0;
  Vec2 weighted;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 p = polygon[i];
    const Vec2 q = polygon[(i + 1) % n];
    const double c = cross(p, q);
    twice += c;
    weighted = weighted + (p + q) * c;
  }
  result.area = twice / 2;
  if (twice != 0) result.centroid = weighted * (1.0 / (3 * twice));
  return result;
}

std::vector<Vec2> clipByConvex(std::span<const Vec2> subject, std::span<const Vec2> clip) {
  std::vector<Vec2> output(subject.begin(), subject.end());
  if (clip.size() < 3) return {};
  // Makes `side` positive inside the clip polygon whichever way its corners run.
  const double orientation = polygonArea(clip).area >= 0 ? 1.0 : -1.0;
  std::vector<Vec2> input;
  for (std::size_t i = 0; i < clip.size() && !output.empty(); ++i) {
    const Vec2 a = clip[i];
    const Vec2 b = clip[(i + 1) % clip.size()];
    const auto side = [&](Vec2 p) { return orientation * cross(b - a, p - a); };
    input.swap(output);
    output.clear();
    for (std::size_t j = 0; j < input.size(); ++j) {
      const Vec2 p = input[j];
      const Vec2 q = input[(j + 1) % input.size()];
      const double sp = side(p);
      const double sq = side(q);
      if (sp >= 0) output.push_back(p);
      if ((sp >= 0) != (sq >= 0)) {
        // One side is negative and the other is not, so the divisor is never zero: sides of 3 and
        // -1 cut the edge at 0.75.
        const double t = sp / (sp - sq);
        output.push_back(p + (q - p) * t);
      }
    }
  }
  return output;
}

Area overlapPolygons(std::span<const Vec2> a, std::span<const Vec2> b) {
  const std::vector<Vec2> clipped = clipByConvex(a, b);
  Area area = polygonArea(clipped);
  area.area = std::abs(area.area);
  return area;
}

Area overlapCirclePolygon(Vec2 centre, double radius, std::span<const Vec2> polygon) {
  double area = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    // Triangles on edges that run the other way round the centre count negative, so the parts
    // outside the polygon cancel, even with the centre outside it.
    area += circleTriangleArea(polygon[i] - centre, polygon[(i + 1) % polygon.size()] - centre, radius);
  }
  const std::vector<Vec2> circle = circlePolygon(centre, radius);
  Area result = polygonArea(clipByConvex(circle, polygon));
  result.area = std::abs(area);
  return result;
}

Area overlapCircles(Vec2 centreA, double radiusA, Vec2 centreB, double radiusB) {
  const double d = (centreB - centreA).length();
  Area result;
  if (d >= radiusA + radiusB) return result;
  const double small = std::min(radiusA, radiusB);
  // One circle inside the other. Concentric circles end here as well, which keeps `d` from being
  // zero in the divisions below.
  if (d <= std::abs(radiusA - radiusB)) {
    result.area = std::numbers::pi * small * small;
    result.centroid = radiusA < radiusB ? centreA : centreB;
    return result;
  }
  const double ra2 = radiusA * radiusA;
  const double rb2 = radiusB * radiusB;
  const double alpha = std::acos(std::clamp((d * d + ra2 - rb2) / (2 * d * radiusA), -1.0, 1.0));
  const double beta = std::acos(std::clamp((d * d + rb2 - ra2) / (2 * d * radiusB), -1.0, 1.0));
  // Two circular segments, one from each circle: with both radii 1 and centres 1 apart, alpha and
  // beta are 60 degrees and the area is 2 * 0.614 = 1.228.
  result.area = ra2 * (alpha - std::sin(2 * alpha) / 2) + rb2 * (beta - std::sin(2 * beta) / 2);
  const std::vector<Vec2> circle = circlePolygon(centreA, radiusA);
  result.centroid = polygonArea(clipByConvex(circle, circlePolygon(centreB, radiusB))).centroid;
  return result;
}

}  // namespace rt::physics::detail
