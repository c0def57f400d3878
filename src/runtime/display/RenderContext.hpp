#pragma once
#include <cairo.h>

#include "runtime/geom/Matrix.hpp"

namespace rt {

// What a display object's own drawing gets: the Cairo context, whose transform is already
// the object's transform to the target picture, that transform, and the alpha multiplied down
// from the object's ancestors (alpha multiplies per object, as in the original display list,
// not per group).
struct RenderContext {
  cairo_t* cr = nullptr;
  Matrix matrix;
  double alpha = 1;
};

// rt::Matrix to Cairo's: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
inline cairo_matrix_t toCairo(const Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

}  // namespace rt
