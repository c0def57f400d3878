/*
 * Keeps a bitmap as premultiplied ARGB words and changes them either directly or by drawing with
 * cairo on a surface over the same memory. Pixel access goes through live(), which throws after
 * dispose(). Direct writes are followed by markChanged() and drawing on the bitmap's own surface
 * by flush(). Rectangles for fills, filters and whole-pixel clips are first cut to the bitmap, so
 * the loops behind them need no further check against its edges on the side that was cut.
 */
#include "runtime/display/BitmapData.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/display/BitmapPixels.hpp"
#include "runtime/display/DisplayRenderer.hpp"
#include "runtime/display/PixelFilters.hpp"
#include "runtime/display/RenderContext.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"

namespace rt {
namespace {

// The view borrows the image's words, so the image must outlive it and keep its buffer.
PixelView viewOf(ArgbImage& image) {
  return PixelView{image.pixels.data(), image.width, image.height, image.stride};
}

// Whole-pixel edges of a rectangle cut to a w × h area: {left, top, right, bottom}.
struct Span {
  // right and bottom lie one past the last pixel, so a width is right - left.
  int left, top, right, bottom;
  bool empty() const { return right <= left || bottom <= top; }
};
// Each edge is rounded by itself, so rectangles that share an edge neither overlap nor leave a
// gap: x 2.6 with width 3 covers 3 up to 6. The limit is tested before rounding, which keeps huge
// values out of the int conversion.
Span cut(const Rectangle& r, int w, int h) {
  auto edge = [](double v, int limit) {
    if (!(v > 0)) return 0;  // NaN too
    return v >= limit ? limit : static_cast<int>(std::lround(v));
  };
  return {edge(r.x, w), edge(r.y, h), edge(r.x + r.width, w), edge(r.y + r.height, h)};
}

// A context on the bitmap, cut to the clip rectangle when there is one.
cairo_t* contextOn(detail::BitmapPixels& pixels, const std::optional<Rectangle>& clipRect) {
  cairo_t* cr = cairo_create(pixels.surface());
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  if (clipRect) {
    cairo_rectangle(cr, clipRect->x, clipRect->y, clipRect->width, clipRect->height);
    cairo_clip(cr);
  }
  // The caller owns the context and ends it with finish().
  return cr;
}

// The clip rectangle cut to the bitmap, when it has a size and its edges are whole numbers.
std::optional<Span> wholePixelArea(const std::optional<Rectangle>& clipRect, int w, int h) {
  // No value sends draw() to the ordinary cairo clip, which can cover part of a pixel: a left edge
  // at 10.5 takes that path, one at 10 does not.
  if (!clipRect || !(clipRect->width > 0 && clipRect->height > 0)) return std::nullopt;
  const Rectangle& r = *clipRect;
  for (double edge : {r.x, r.y, r.x + r.width, r.y + r.height})
    if (edge != std::floor(edge)) return std::nullopt;
  return cut(r, w, h);
}

// Draws into a surface over just the area of the bitmap: the same pixels as a clip on the
// whole bitmap, without clipping every operation of a large page.
void drawIntoArea(detail::BitmapPixels& pixels, Span area, const DisplayObject& source, Matrix matrix) {
  ArgbImage& image = pixels.imageDownTo(area.bottom);
  pixels.flush();
  // The view starts at the area's first pixel but keeps the whole image's row length in bytes, so
  // nothing is copied. The area must not be empty, which draw() checks.
  cairo_surface_t* view = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(&image.at(area.left, area.top)), CAIRO_FORMAT_ARGB32,
      area.right - area.left, area.bottom - area.top, image.stride * 4);
  cairo_t* cr = cairo_create(view);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  // Puts the area's corner at the view's origin: with an area from (100, 40), what belongs at
  // (130, 50) is drawn at (30, 10).
  matrix.translate(-area.left, -area.top);
  DisplayRenderer::drawRoot(cr, source, matrix);
  cairo_destroy(cr);
  // Finishing completes the drawing and lets go of the borrowed words before the change is marked.
  cairo_surface_finish(view);
  cairo_surface_destroy(view);
  pixels.markChanged();
}

void finish(cairo_t* cr, detail::BitmapPixels& pixels) {
  cairo_destroy(cr);
  pixels.flush();
}

}  // namespace

BitmapData::BitmapData(int width, int height, std::uint32_t fillArgb) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    throw Error("BitmapData: invalid size " + numberToText(width) + " x " + numberToText(height) +
                " (each side must be 1 to " + numberToText(kMaxSide) + ")");
  pixels_ = std::make_shared<detail::BitmapPixels>(width, height, premultiply(fillArgb));
}

BitmapData::~BitmapData() = default;

detail::BitmapPixels& BitmapData::live() const {
  if (pixels_->disposed()) throw Error("BitmapData: used after dispose()");
  return *pixels_;
}

int BitmapData::width() const noexcept { return pixels_->width(); }
int BitmapData::height() const noexcept { return pixels_->height(); }
bool BitmapData::disposed() const noexcept { return pixels_->disposed(); }
// The pixels are released inside the shared object and the pointer stays, so a Bitmap holding the
// same object sees disposed() too.
void BitmapData::dispose() noexcept { pixels_->release(); }

const ArgbImage& BitmapData::image() const { return live().image(); }
int BitmapData::writtenRows() const { return live().writtenRows(); }
const ArgbImage& BitmapData::writtenImage() const { return live().writtenImage(); }

std::uint32_t BitmapData::getPixel32(int x, int y) const {
  const ArgbImage& image = live().image();
  // Outside the bitmap the answer is transparent black, not an error.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
  return unpremultiply(image.at(x, y));
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
  detail::BitmapPixels& p = live();
  if (x < 0 || y < 0 || x >= p.width() || y >= p.height()) return;
  p.image().at(x, y) = premultiply(argb);
  p.markChanged();
}

void BitmapData::fillRect(const Rectangle& rect, std::uint32_t argb) {
  detail::BitmapPixels& p = live();
  ArgbImage& image = p.image();
  Span s = cut(rect, image.width, image.height);
  std::uint32_t value = premultiply(argb);
  // The value replaces what was there instead of blending, so alpha 0 erases. A negative width
  // puts right before left, and the max turns that into an empty run.
  for (int y = s.top; y < s.bottom; ++y)
    std::fill(&image.at(s.left, y), &image.at(s.left, y) + std::max(0, s.right - s.left), value);
  p.markChanged();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix,
                      const std::optional<Rectangle>& clipRect) {
  detail::BitmapPixels& p = live();
  if (auto area = wholePixelArea(clipRect, p.width(), p.height())) {
    // A clip wholly outside the bitmap is cut to an empty area and ends here with nothing drawn.
    if (!area->empty()) drawIntoArea(p, *area, source, matrix);
    return;
  }
  cairo_t* cr = contextOn(p, clipRect);
  DisplayRenderer::drawRoot(cr, source, matrix);
  finish(cr, p);
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix,
                      const std::optional<Rectangle>& clipRect, bool smoothing) {
  detail::BitmapPixels& p = live();
  detail::BitmapPixels& from = source.live();
  // A cairo pattern matrix leads from the destination back to the source, hence the inverse: drawn
  // at scale 2, destination x 10 reads source x 5.
  cairo_matrix_t m = toCairo(matrix);
  if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return;  // a flat matrix draws nothing
  // Drawing a bitmap into itself reads a copy.
  std::unique_ptr<BitmapData> copy = &from == &p ? source.clone() : nullptr;
  cairo_t* cr = contextOn(p, clipRect);
  // The copy lives until the function returns, so its surface outlasts the paint that reads it.
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(copy ? copy->live().surface() : from.surface());
  cairo_pattern_set_matrix(pattern, &m);
  cairo_pattern_set_filter(pattern, smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_set_source(cr, pattern);
  cairo_paint(cr);
  cairo_pattern_destroy(pattern);
  finish(cr, p);
}

void BitmapData::applyFilter(const BitmapData& source, const Rectangle& sourceRect, Point destPoint,
                             const BitmapFilter& filter) {
  detail::BitmapPixels& to = live();
  const ArgbImage& from = source.live().image();
  Span s = cut(sourceRect, from.width, from.height);
  if (s.empty()) return;
  // The filter works on a scratch copy, so source and destination may be the same bitmap. It sees
  // no pixels outside the cut area, and the result keeps that area's size.
  ArgbImage work(s.right - s.left, s.bottom - s.top);
  for (int y = 0; y < work.height; ++y)
    std::copy_n(from.pixels.begin() + (static_cast<long>(s.top + y) * from.stride + s.left), work.width,
                work.pixels.begin() + static_cast<long>(y) * work.stride);
  rt::applyFilter(viewOf(work), filter);
  // A source rectangle cut at the source's edges moves its destination by the same amount.
  int dx = toInt32(destPoint.x) + s.left - toInt32(std::round(sourceRect.x));
  // With sourceRect.y -5 and destPoint.y 20, s.top is 0 and dy is 25: source row 0 lies five rows
  // below the rectangle's top.
  int dy = toInt32(destPoint.y) + s.top - toInt32(std::round(sourceRect.y));
  ArgbImage& image = to.image();
  for (int y = 0; y < work.height; ++y) {
    int ty = dy + y;
    if (ty < 0 || ty >= image.height) continue;
    for (int x = 0; x < work.width; ++x) {
      int tx = dx + x;
      // Filtered pixels overwrite the destination, transparent ones included; those that fall
      // outside it are dropped.
      if (tx >= 0 && tx < image.width) image.at(tx, ty) = work.at(x, y);
    }
  }
  to.markChanged();
}

std::unique_ptr<BitmapData> BitmapData::clone() const {
  const ArgbImage& image = live().image();
  auto copy = std::make_unique<BitmapData>(image.width, image.height);
  // The words are copied as one block, which relies on both images having the same layout; they
  // are made with the same width and height.
  copy->pixels_->image().pixels = image.pixels;
  copy->pixels_->markChanged();
  return copy;
}

void BitmapData::writePng(const std::string& path) const { rt::writePng(live().image(), path); }

void writePng(const ArgbImage& image, const std::string& path) {
  if (image.empty()) throw Error(path + ": cannot write an empty picture");
  // The surface borrows the words, and cairo's non-const parameter forces the cast; writing a PNG
  // only reads them.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data())), CAIRO_FORMAT_ARGB32,
      image.width, image.height, image.stride * 4);
  cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  // The status is already taken, so the surface is freed before a failure throws.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw Error(path + ": cannot write PNG: " + cairo_status_to_string(status));
}

}  // namespace rt
