#pragma once
#include <cstdint>

#include "runtime/display/BitmapData.hpp"
#include "runtime/geom/ArgbImage.hpp"

namespace rt::gpu {

// The premultiplied picture that fills a texture page: a whole image, or the rows a bitmap
// has written with transparent rows below them, so that an atlas page drawn in its top part
// sends only that part.
class PagePixels {
 public:
  // Implicit, as a view: callers pass the image or the bitmap itself.
  PagePixels(const ArgbImage& image) noexcept : image_(image), rows_(image.height) {}
  PagePixels(const BitmapData& bitmap) : image_(bitmap.writtenImage()), rows_(bitmap.writtenRows()) {}

  int width() const noexcept { return image_.width; }
  int height() const noexcept { return image_.height; }
  // The rows held, from the top; those below are transparent.
  int rows() const noexcept { return rows_; }
  const ArgbImage& image() const noexcept { return image_; }

 private:
  const ArgbImage& image_;
  int rows_;
};

}  // namespace rt::gpu
