#pragma once
#include "runtime/geom/Point.hpp"

namespace rt {

// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
// rotate, scale, translate and concat apply after the existing transform.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix identity() noexcept { return {}; }
  Point transformPoint(Point p) const noexcept { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The point's offset without the translation.
  Point deltaTransformPoint(Point p) const noexcept { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // this, then m.
  void concat(const Matrix& m) noexcept;
  void translate(double dx, double dy) noexcept { tx += dx, ty += dy; }
  void scale(double sx, double sy) noexcept;
  void rotate(double radians) noexcept;
  // False, and no change, when the matrix cannot be inverted.
  bool invert() noexcept;
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace rt
