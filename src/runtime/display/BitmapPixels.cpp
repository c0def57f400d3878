#include "runtime/display/BitmapPixels.hpp"

namespace rt::detail {

BitmapPixels::BitmapPixels(int width, int height, std::uint32_t premultipliedFill)
    : image_(width, height, premultipliedFill) {
  surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image_.pixels.data()),
                                                 CAIRO_FORMAT_ARGB32, width, height, width * 4);
}

BitmapPixels::~BitmapPixels() { release(); }

void BitmapPixels::release() noexcept {
  if (!surface_) return;
  cairo_surface_finish(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  image_ = ArgbImage();
}

}  // namespace rt::detail
