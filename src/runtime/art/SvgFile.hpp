#pragma once
#include <cairo.h>

#include <memory>
#include <string>

#include "runtime/geom/Rectangle.hpp"

typedef struct _RsvgHandle RsvgHandle;

namespace rt::detail {

// One parsed SVG file. Its user units are pixels and its origin (0, 0) is the registration
// point of the art it holds: the width, height and viewBox only frame the file for viewing.
class SvgFile {
 public:
  struct Geometry {
    Rectangle ink;      // what is painted, strokes included
    Rectangle logical;  // the shapes' geometry without strokes
  };

  // Parses the file; an rt::Error gives librsvg's reason.
  static std::unique_ptr<SvgFile> load(const std::string& path);
  ~SvgFile();
  SvgFile(const SvgFile&) = delete;
  SvgFile& operator=(const SvgFile&) = delete;

  const std::string& path() const noexcept { return path_; }
  // An element id (without "#"); an empty id is the whole file.
  bool hasElement(const std::string& id) const;
  // Draws the element (or the whole file) under the context's transform. Drawing errors
  // leave the picture as it is.
  void render(cairo_t* cr, const std::string& id) const;
  // Measures the element: slow, so callers keep the result.
  Geometry geometry(const std::string& id) const;

 private:
  SvgFile(std::string path, RsvgHandle* handle);
  std::string path_;
  RsvgHandle* handle_;
  double viewX_ = 0, viewY_ = 0, viewWidth_ = 1, viewHeight_ = 1;
};

}  // namespace rt::detail
