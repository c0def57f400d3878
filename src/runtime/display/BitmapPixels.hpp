#pragma once
#include <cairo.h>

#include <cstdint>

#include "runtime/geom/ArgbImage.hpp"

namespace rt::detail {

// The pixels of one BitmapData and the Cairo surface over them. Bitmap fills and Bitmap
// objects share it, so they show later changes to the bitmap and never outlive its memory;
// disposing the bitmap empties it and they then draw nothing.
//
// A transparent bitmap writes its rows only when they are first used: an atlas page drawn in
// its top part never clears the rest. Rows below writtenRows() are transparent; image() and
// surface() write them all first, as anyone holding those may read or draw anywhere.
class BitmapPixels {
 public:
  BitmapPixels(int width, int height, std::uint32_t premultipliedFill);
  BitmapPixels(const BitmapPixels&) = delete;
  BitmapPixels& operator=(const BitmapPixels&) = delete;
  ~BitmapPixels();

  bool disposed() const noexcept { return surface_ == nullptr; }
  int width() const noexcept { return image_.width; }
  int height() const noexcept { return image_.height; }

  // nullptr once disposed.
  cairo_surface_t* surface();
  ArgbImage& image() { return imageDownTo(image_.height); }
  // The image with at least its rows above `bottom` written: enough to draw into an area
  // ending there.
  ArgbImage& imageDownTo(int bottom);
  int writtenRows() const noexcept {
    return image_.stride == 0 ? 0 : int(image_.pixels.size()) / image_.stride;
  }
  // The image as it is: its pixels hold only the written rows.
  const ArgbImage& writtenImage() const noexcept { return image_; }

  // Around a write to the memory past Cairo; neither writes any row.
  void flush() noexcept;
  void markChanged() noexcept;
  void release() noexcept;

 private:
  ArgbImage image_;
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace rt::detail
