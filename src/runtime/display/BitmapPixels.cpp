#include "runtime/display/BitmapPixels.hpp"

namespace rt::detail {
namespace {

cairo_surface_t* surfaceOver(ArgbImage& image) {
  return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                             CAIRO_FORMAT_ARGB32, image.width, image.height,
                                             image.stride * 4);
}

}  // namespace

BitmapPixels::BitmapPixels(int width, int height, std::uint32_t premultipliedFill)
    : image_(width, height, premultipliedFill), surface_(surfaceOver(image_)) {}

BitmapPixels::BitmapPixels(int width, int height, std::vector<PixelArea> areasDrawnLater)
    : image_(ArgbImage::uncleared(width, height)),
      uncleared_(image_, std::move(areasDrawnLater)),
      surface_(surfaceOver(image_)) {}

BitmapPixels::~BitmapPixels() { release(); }

void BitmapPixels::clearAreasDrawnLater() const noexcept {
  if (!uncleared_.empty()) uncleared_.clearAll(image_);
}

cairo_surface_t* BitmapPixels::surface() const noexcept {
  clearAreasDrawnLater();
  return surface_;
}

ArgbImage& BitmapPixels::image() noexcept {
  clearAreasDrawnLater();
  return image_;
}

const ArgbImage& BitmapPixels::image() const noexcept {
  clearAreasDrawnLater();
  return image_;
}

void BitmapPixels::release() noexcept {
  if (!surface_) return;
  cairo_surface_finish(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  image_ = ArgbImage();
  uncleared_ = UnclearedAreas();
}

cairo_surface_t* BitmapPixels::openArea(const PixelArea& area) {
  uncleared_.clearOverlapping(image_, area);
  cairo_surface_flush(surface_);
  return cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(&image_.at(area.left, area.top)), CAIRO_FORMAT_ARGB32,
      area.right - area.left, area.bottom - area.top, image_.stride * 4);
}

void BitmapPixels::closeArea(cairo_surface_t* view) {
  cairo_surface_finish(view);
  cairo_surface_destroy(view);
  cairo_surface_mark_dirty(surface_);
}

}  // namespace rt::detail
