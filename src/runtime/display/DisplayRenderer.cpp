/*
 * Draws a display tree through Cairo, parents before children and lower siblings before upper
 * ones. Each object gets its full matrix and accumulated alpha as arguments, so nothing is read
 * back from the context's transform. An object with filters goes through a temporary layer; its
 * descendants take the same path inside that layer, so filters nest.
 */
#include "runtime/display/DisplayRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/PixelFilters.hpp"

namespace rt {
namespace {

// Cairo refuses a flat or non-finite transform for good (the context stays in error), so
// such an object is simply not drawn: it covers no area.
bool drawable(const Matrix& m) {
  // The determinant is 0 when the area is flat, as with a scale of 0; a NaN fails the isfinite
  // test.
  double det = m.a * m.d - m.b * m.c;
  return det != 0 && std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace

// Takes `matrix` in place of the object's own transform and skips its alpha and visibility; its
// descendants' still apply.
void DisplayRenderer::drawRoot(cairo_t* cr, const DisplayObject& object, const Matrix& matrix) {
  drawObject(cr, object, matrix, 1.0);
}

void DisplayRenderer::drawChild(cairo_t* cr, const DisplayObject& child, const Matrix& parentMatrix,
                                double parentAlpha) {
  double alpha = parentAlpha * child.alpha_;
  // Written as a negation so that a NaN alpha is skipped too.
  if (!child.visible_ || !(alpha > 0)) return;
  Matrix m = child.transformMatrix();
  m.concat(parentMatrix);
  // Capped at each level: under a parent of 1, a child alpha of 3 passes on 1, and a grandchild of
  // 0.5 is drawn at 0.5.
  drawObject(cr, child, m, std::min(alpha, 1.0));
}

void DisplayRenderer::drawObject(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                                 double alpha) {
  if (!drawable(matrix)) return;
  if (object.filters_.empty())
    drawBody(cr, object, matrix, alpha);
  else
    drawFiltered(cr, object, matrix, alpha);
}

void DisplayRenderer::drawBody(cairo_t* cr, const DisplayObject& object, const Matrix& matrix, double alpha) {
  // Sets the whole matrix instead of adding to it, so whatever transform a sibling left behind
  // does not matter.
  cairo_matrix_t m = toCairo(matrix);
  cairo_set_matrix(cr, &m);
  RenderContext context{cr, matrix, alpha};
  object.renderContent(context);
  if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
    for (const DisplayObject* child : container->children()) drawChild(cr, *child, matrix, alpha);
}

// The object and its descendants are drawn into a picture of their own, cut to the area the
// target can show; the filters run on that picture, which is then drawn with the alpha.
void DisplayRenderer::drawFiltered(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                                   double alpha) {
  std::optional<Rectangle> area = object.subtreeBounds(matrix, true);
  if (!area) return;
  // Margins add up because each filter works on the result of the one before and can spread it
  // further.
  int marginX = 0, marginY = 0;
  for (const BitmapFilter& f : object.filters_) marginX += filterMarginX(f), marginY += filterMarginY(f);

  // With the identity set, the clip extents come back in the same pixels as `area`.
  cairo_identity_matrix(cr);
  double cx1, cy1, cx2, cy2;
  cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
  // Whole-pixel edges let the layer be painted back without resampling. An area from 10.4 to 20.2
  // with margin 3 runs from 7 to 24, 17 pixels wide, if the clip allows.
  double left = std::max(std::floor(area->x) - marginX, std::floor(cx1));
  double top = std::max(std::floor(area->y) - marginY, std::floor(cy1));
  double right = std::min(std::ceil(area->right()) + marginX, std::ceil(cx2));
  double bottom = std::min(std::ceil(area->bottom()) + marginY, std::ceil(cy2));
  if (!(right > left && bottom > top)) return;

  int w = static_cast<int>(right - left), h = static_cast<int>(bottom - top);
  cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(layer) != CAIRO_STATUS_SUCCESS) return cairo_surface_destroy(layer);
  cairo_t* lc = cairo_create(layer);
  cairo_set_antialias(lc, cairo_get_antialias(cr));
  Matrix shifted = matrix;
  shifted.translate(-left, -top);
  // Drawn at full alpha, which is applied once when the layer is painted; overlapping children
  // thus do not show through each other.
  drawBody(lc, object, shifted, 1.0);
  cairo_destroy(lc);
  // The filters write to the memory past Cairo, which needs a flush before and mark_dirty after.
  cairo_surface_flush(layer);

  PixelView view{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(layer)), w, h,
                 cairo_image_surface_get_stride(layer) / 4};
  for (const BitmapFilter& f : object.filters_) applyFilter(view, f);
  cairo_surface_mark_dirty(layer);

  // The restore also drops the context's reference to the layer as its source.
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, layer, left, top);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_surface_destroy(layer);
}

}  // namespace rt
