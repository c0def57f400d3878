#pragma once
#include <cairo.h>

#include <memory>
#include <string>

#include "runtime/geom/Rectangle.hpp"

typedef struct _RsvgHandle RsvgHandle;

namespace rt::detail {

// One parsed SVG file. Its user units are pixels and its origin (0, 0) is the registration
// point of the art it holds. The file's frame (its viewBox, else its width and height in
// pixels from the origin) clips what is drawn; width and height never scale the art.
class SvgFile {
 public:
  struct Geometry {
    Rectangle ink;      // what is painted, strokes and filters included
    Rectangle logical;  // the shapes' geometry without strokes
  };

  // The largest frame a file may have, in user units per side: past it no bake fits in memory.
  static constexpr double kMaxSide = 8192;

  // Parses the file; an rt::Error gives librsvg's reason, or says why the file's size is refused.
  static std::unique_ptr<SvgFile> load(const std::string& path);
  ~SvgFile();
  SvgFile(const SvgFile&) = delete;
  SvgFile& operator=(const SvgFile&) = delete;

  const std::string& path() const noexcept { return path_; }
  // The file's frame in user units.
  const Rectangle& frame() const noexcept { return frame_; }
  // An element id (without "#"); an empty id is the whole file.
  bool hasElement(const std::string& id) const;
  // Draws the element (or the whole file) under the context's transform. Drawing errors
  // leave the picture as it is.
  void render(cairo_t* cr, const std::string& id) const;
  // Measures the element: slow, so callers keep the result.
  Geometry geometry(const std::string& id) const;

 private:
  // librsvg measures the outer <svg> at its own width and height: this maps that back to user units.
  struct Measure {
    double scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    Rectangle toUser(const Rectangle& r) const;
  };

  SvgFile(std::string path, RsvgHandle* handle, bool usesFilters);
  Rectangle paintedArea(const std::string& id) const;

  std::string path_;
  RsvgHandle* handle_;
  Rectangle frame_;
  Measure measure_;
  bool usesFilters_;
};

}  // namespace rt::detail
