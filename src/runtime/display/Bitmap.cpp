/*
 * Paints shared pixels with their own size as bounds, one pixel to a unit, and hit-tests that same
 * box; absent or disposed pixels give no paint, no bounds and no hit.
 */
#include "runtime/display/Bitmap.hpp"

#include "runtime/display/BitmapPixels.hpp"

namespace rt {

Bitmap::Bitmap(const BitmapData& bitmap, bool smoothing) : pixels_(bitmap.pixels()), smoothing_(smoothing) {}

void Bitmap::setBitmapData(const BitmapData& bitmap) { pixels_ = bitmap.pixels(); }

void Bitmap::renderContent(RenderContext& context) const {
  if (!pixels_ || pixels_->disposed()) return;
  cairo_t* cr = context.cr;
  cairo_save(cr);
  cairo_set_source_surface(cr, pixels_->surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), smoothing_ ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, pixels_->width(), pixels_->height());
  // Bilinear filtering would let a scaled picture fade out past its last pixels; the clip ends it
  // at the box contentBounds() reports.
  cairo_clip(cr);
  cairo_paint_with_alpha(cr, context.alpha);
  cairo_restore(cr);
}

std::optional<Rectangle> Bitmap::contentBounds(bool) const {
  if (!pixels_ || pixels_->disposed()) return std::nullopt;
  return Rectangle{0, 0, double(pixels_->width()), double(pixels_->height())};
}

bool Bitmap::hitContent(Point local) const {
  auto box = contentBounds(false);
  return box && local.x >= 0 && local.y >= 0 && local.x < box->width && local.y < box->height;
}

}  // namespace rt
