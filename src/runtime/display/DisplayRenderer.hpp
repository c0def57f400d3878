#pragma once
#include <cairo.h>

#include "runtime/geom/Matrix.hpp"

namespace rt {

class DisplayObject;

// The one walk that draws display objects with Cairo. It calls no listener and frees
// nothing, so the tree it walks stays as it is while it runs.
class DisplayRenderer {
 public:
  // Draws `object` and its descendants under `matrix`, ignoring the object's own transform,
  // alpha and visibility (a drawing into a bitmap, or the stage's own drawing).
  static void drawRoot(cairo_t* cr, const DisplayObject& object, const Matrix& matrix);

 private:
  static void drawChild(cairo_t* cr, const DisplayObject& child, const Matrix& parentMatrix,
                        double parentAlpha);
  static void drawObject(cairo_t* cr, const DisplayObject& object, const Matrix& matrix, double alpha);
  static void drawBody(cairo_t* cr, const DisplayObject& object, const Matrix& matrix, double alpha);
  static void drawFiltered(cairo_t* cr, const DisplayObject& object, const Matrix& matrix, double alpha);
};

}  // namespace rt
