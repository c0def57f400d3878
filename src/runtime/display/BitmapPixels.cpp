#include "runtime/display/BitmapPixels.hpp"

namespace rt::detail {
namespace {

// Room for every row, none of them written yet: the vector never moves as rows are added, so
// the surface over its memory stays valid.
ArgbImage unwrittenImage(int width, int height) {
  ArgbImage image;
  image.width = width;
  image.height = height;
  image.stride = width;
  image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  return image;
}

}  // namespace

BitmapPixels::BitmapPixels(int width, int height, std::uint32_t premultipliedFill)
    : image_(premultipliedFill == 0 ? unwrittenImage(width, height)
                                    : ArgbImage(width, height, premultipliedFill)) {
  surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image_.pixels.data()),
                                                 CAIRO_FORMAT_ARGB32, width, height, width * 4);
}

BitmapPixels::~BitmapPixels() { release(); }

cairo_surface_t* BitmapPixels::surface() {
  imageDownTo(image_.height);
  return surface_;
}

ArgbImage& BitmapPixels::imageDownTo(int bottom) {
  // One clear of whole rows, along the memory; within the reserved room, so nothing moves.
  std::size_t needed = static_cast<std::size_t>(bottom) * static_cast<std::size_t>(image_.stride);
  if (image_.pixels.size() < needed) image_.pixels.resize(needed);
  return image_;
}

void BitmapPixels::flush() noexcept {
  if (surface_) cairo_surface_flush(surface_);
}

void BitmapPixels::markChanged() noexcept {
  if (surface_) cairo_surface_mark_dirty(surface_);
}

void BitmapPixels::release() noexcept {
  if (!surface_) return;
  cairo_surface_finish(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  image_ = ArgbImage();
}

}  // namespace rt::detail
