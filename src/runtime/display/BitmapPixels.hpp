#pragma once
#include <cairo.h>

#include <cstdint>

#include "runtime/geom/ArgbImage.hpp"

namespace rt::detail {

// The pixels of one BitmapData and the Cairo surface over them. Bitmap fills and Bitmap
// objects share it, so they show later changes to the bitmap and never outlive its memory;
// disposing the bitmap empties it and they then draw nothing.
class BitmapPixels {
 public:
  BitmapPixels(int width, int height, std::uint32_t premultipliedFill);
  BitmapPixels(const BitmapPixels&) = delete;
  BitmapPixels& operator=(const BitmapPixels&) = delete;
  ~BitmapPixels();

  bool disposed() const noexcept { return surface_ == nullptr; }
  // nullptr once disposed.
  cairo_surface_t* surface() const noexcept { return surface_; }
  ArgbImage& image() noexcept { return image_; }
  const ArgbImage& image() const noexcept { return image_; }
  void release() noexcept;

 private:
  ArgbImage image_;
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace rt::detail
