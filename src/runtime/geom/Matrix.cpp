/*
 * Composes and inverts affine transforms; scale and rotate each build a plain matrix and hand it
 * to concat, so they also transform the existing translation.
 */
#include "runtime/geom/Matrix.hpp"

#include <cmath>

namespace rt {

void Matrix::concat(const Matrix& m) noexcept {
  // Built apart from the members, since later lines still read the old values and m may be this
  // very matrix.
  Matrix r;
  r.a = a * m.a + b * m.c;
  r.b = a * m.b + b * m.d;
  r.c = c * m.a + d * m.c;
  r.d = c * m.b + d * m.d;
  r.tx = tx * m.a + ty * m.c + m.tx;
  r.ty = tx * m.b + ty * m.d + m.ty;
  *this = r;
}

void Matrix::scale(double sx, double sy) noexcept { concat(Matrix{sx, 0, 0, sy, 0, 0}); }

void Matrix::rotate(double radians) noexcept {
  double cs = std::cos(radians), sn = std::sin(radians);
  concat(Matrix{cs, sn, -sn, cs, 0, 0});
}

bool Matrix::invert() noexcept {
  double det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return false;
  Matrix r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.tx = (c * ty - d * tx) / det;
  r.ty = (b * tx - a * ty) / det;
  *this = r;
  return true;
}

}  // namespace rt
