#include "runtime/art/SvgFile.hpp"

#include <librsvg/rsvg.h>

#include <cctype>

#include "runtime/lang/Error.hpp"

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

}  // namespace

std::unique_ptr<SvgFile> SvgFile::load(const std::string& path) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
  if (!handle) throw Error(takeMessage(error));
  return std::unique_ptr<SvgFile>(new SvgFile(path, handle));
}

SvgFile::SvgFile(std::string path, RsvgHandle* handle) : path_(std::move(path)), handle_(handle) {
  // A viewport equal to the viewBox maps user units one to one, so the origin stays the
  // registration point; without a viewBox user units are pixels from the start.
  gboolean hasWidth, hasHeight, hasViewBox;
  RsvgLength width, height;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(handle_, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                       &viewBox);
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
    viewX_ = viewBox.x, viewY_ = viewBox.y, viewWidth_ = viewBox.width, viewHeight_ = viewBox.height;
  }
}

SvgFile::~SvgFile() { g_object_unref(handle_); }

bool SvgFile::hasElement(const std::string& id) const {
  return id.empty() || rsvg_handle_has_sub(handle_, layerId(id).c_str());
}

void SvgFile::render(cairo_t* cr, const std::string& id) const {
  RsvgRectangle viewport{viewX_, viewY_, viewWidth_, viewHeight_};
  GError* error = nullptr;
  std::string layer = layerId(id);
  if (!rsvg_handle_render_layer(handle_, cr, id.empty() ? nullptr : layer.c_str(), &viewport, &error))
    takeMessage(error);
}

SvgFile::Geometry SvgFile::geometry(const std::string& id) const {
  RsvgRectangle viewport{viewX_, viewY_, viewWidth_, viewHeight_}, ink{}, logical{};
  GError* error = nullptr;
  std::string layer = layerId(id);
  if (!rsvg_handle_get_geometry_for_layer(handle_, id.empty() ? nullptr : layer.c_str(), &viewport, &ink,
                                          &logical, &error)) {
    takeMessage(error);
    return {};
  }
  return {toRectangle(ink), toRectangle(logical)};
}

}  // namespace rt::detail
