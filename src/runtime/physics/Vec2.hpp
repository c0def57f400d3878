/*
 * Gives the physics code a small value type for points and velocities, with componentwise
 * arithmetic and the two products.
 */
#pragma once
#include <cmath>

namespace rt::physics {

// A 2D vector of the physics bridge: world pixels, y downward.
struct Vec2 {
  double x = 0;
  double y = 0;

  friend bool operator==(const Vec2&, const Vec2&) = default;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
  friend Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator*(double s, Vec2 a) { return {a.x * s, a.y * s}; }

  double length() const { return std::hypot(x, y); }
  bool finite() const { return std::isfinite(x) && std::isfinite(y); }
};

// With both arguments the same it gives the squared length, which avoids a square root.
inline double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when `b` lies clockwise of `a` on screen, as y points down: (1, 0) and (0, 1) give 1.
inline double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace rt::physics
