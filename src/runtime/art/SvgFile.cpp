#include "runtime/art/SvgFile.hpp"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "runtime/files/TextFile.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"

namespace rt::detail {
namespace {

std::string layerId(const std::string& id) { return "#" + id; }

// librsvg's error text, and the error freed.
std::string takeMessage(GError* error) {
  std::string text = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

Rectangle toRectangle(const RsvgRectangle& r) { return {r.x, r.y, r.width, r.height}; }
RsvgRectangle toRsvg(const Rectangle& r) { return {r.x, r.y, r.width, r.height}; }

bool sizeFits(double width, double height) {
  return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0 &&
         width <= SvgFile::kMaxSide && height <= SvgFile::kMaxSide;
}

std::string sizeText(double width, double height) {
  return numberToText(width) + " x " + numberToText(height);
}

// The outer <svg>'s own size in pixels as librsvg lays it out in a viewport of `frame`'s size.
void outerSize(RsvgHandle* handle, const RsvgLength& width, const RsvgLength& height, const Rectangle& frame,
               double& outWidth, double& outHeight) {
  double w = 0, h = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
    outWidth = w, outHeight = h;
    return;
  }
  // A percentage (the default is 100 %) is of the viewport.
  outWidth = width.unit == RSVG_UNIT_PERCENT ? width.length * frame.width : frame.width;
  outHeight = height.unit == RSVG_UNIT_PERCENT ? height.length * frame.height : frame.height;
}

}  // namespace

Rectangle SvgFile::Measure::toUser(const Rectangle& r) const {
  return {(r.x - offsetX) / scaleX, (r.y - offsetY) / scaleY, r.width / scaleX, r.height / scaleY};
}

std::unique_ptr<SvgFile> SvgFile::load(const std::string& path) {
  // Filters paint past librsvg's ink rectangle, so files that use them are measured by drawing.
  const bool usesFilters = loadTextFile(path).find("filter") != std::string::npos;
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
  if (!handle) throw Error(takeMessage(error));
  try {
    return std::unique_ptr<SvgFile>(new SvgFile(path, handle, usesFilters));
  } catch (...) {
    g_object_unref(handle);
    throw;
  }
}

SvgFile::SvgFile(std::string path, RsvgHandle* handle, bool usesFilters)
    : path_(std::move(path)), handle_(handle), usesFilters_(usesFilters) {
  gboolean hasWidth, hasHeight, hasViewBox;
  RsvgLength width, height;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(handle_, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                       &viewBox);
  if (hasViewBox) {
    frame_ = toRectangle(viewBox);
    if (!sizeFits(frame_.width, frame_.height) || !std::isfinite(frame_.x) || !std::isfinite(frame_.y))
      throw Error("the viewBox of " + sizeText(frame_.width, frame_.height) +
                  " is not a size from above 0 to " + numberToText(kMaxSide) + " user units a side");
    double outerWidth, outerHeight;
    outerSize(handle_, width, height, frame_, outerWidth, outerHeight);
    if (!(outerWidth > 0 && outerHeight > 0 && std::isfinite(outerWidth) && std::isfinite(outerHeight)))
      throw Error("the width and height " + sizeText(outerWidth, outerHeight) + " are not a drawable size");
    // The viewBox is fitted into that size, centred and evenly scaled (xMidYMid meet).
    const double scale = std::min(outerWidth / frame_.width, outerHeight / frame_.height);
    measure_.scaleX = measure_.scaleY = scale;
    measure_.offsetX = frame_.x + (outerWidth - frame_.width * scale) / 2 - frame_.x * scale;
    measure_.offsetY = frame_.y + (outerHeight - frame_.height * scale) / 2 - frame_.y * scale;
  } else {
    // Icon sets write only a width and a height: the file is that many pixels from the origin.
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_, &w, &h)) {
      // No size at all: the file reaches from the origin as far as it paints, as a viewer shows it.
      RsvgRectangle viewport{0, 0, kMaxSide, kMaxSide}, ink{}, logical{};
      GError* error = nullptr;
      if (!rsvg_handle_get_geometry_for_layer(handle_, nullptr, &viewport, &ink, &logical, &error))
        takeMessage(error);
      w = std::max(1.0, std::ceil(ink.x + ink.width)), h = std::max(1.0, std::ceil(ink.y + ink.height));
    }
    if (!sizeFits(w, h))
      throw Error("the size of " + sizeText(w, h) + " pixels is not a size from above 0 to " +
                  numberToText(kMaxSide) + " pixels a side");
    frame_ = {0, 0, w, h};
  }
}

SvgFile::~SvgFile() { g_object_unref(handle_); }

bool SvgFile::hasElement(const std::string& id) const {
  return id.empty() || rsvg_handle_has_sub(handle_, layerId(id).c_str());
}

void SvgFile::render(cairo_t* cr, const std::string& id) const {
  // A viewport equal to the frame maps user units one to one, so the origin stays the registration point.
  RsvgRectangle viewport = toRsvg(frame_);
  GError* error = nullptr;
  std::string layer = layerId(id);
  if (!rsvg_handle_render_layer(handle_, cr, id.empty() ? nullptr : layer.c_str(), &viewport, &error))
    takeMessage(error);
}

SvgFile::Geometry SvgFile::geometry(const std::string& id) const {
  RsvgRectangle viewport = toRsvg(frame_), ink{}, logical{};
  GError* error = nullptr;
  std::string layer = layerId(id);
  if (!rsvg_handle_get_geometry_for_layer(handle_, id.empty() ? nullptr : layer.c_str(), &viewport, &ink,
                                          &logical, &error)) {
    takeMessage(error);
    return {};
  }
  Geometry g{measure_.toUser(toRectangle(ink)), measure_.toUser(toRectangle(logical))};
  if (usesFilters_) {
    const Rectangle painted = paintedArea(id);
    if (!painted.isEmpty()) g.ink = painted;
  }
  return g;
}

// The pixels the element paints inside the frame, at one pixel a user unit.
Rectangle SvgFile::paintedArea(const std::string& id) const {
  const double left = std::floor(frame_.x), top = std::floor(frame_.y);
  const int width = static_cast<int>(std::ceil(frame_.right()) - left);
  const int height = static_cast<int>(std::ceil(frame_.bottom()) - top);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, -left, -top);
  render(cr, id);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  int minX = width, minY = height, maxX = -1, maxY = -1;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      if ((row[x] >> 24) == 0) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  cairo_surface_destroy(surface);
  if (maxX < 0) return {};
  return {left + minX, top + minY, double(maxX - minX + 1), double(maxY - minY + 1)};
}

}  // namespace rt::detail
