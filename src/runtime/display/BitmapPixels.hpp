#pragma once
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "runtime/display/PixelArea.hpp"
#include "runtime/display/UnclearedAreas.hpp"
#include "runtime/geom/ArgbImage.hpp"

namespace rt::detail {

// The pixels of one BitmapData and the Cairo surface over them. Bitmap fills and Bitmap
// objects share it, so they show later changes to the bitmap and never outlive its memory;
// disposing the bitmap empties it and they then draw nothing.
class BitmapPixels {
 public:
  BitmapPixels(int width, int height, std::uint32_t premultipliedFill);
  // Transparent, but `areasDrawnLater` (inside the bitmap) are cleared only when first used:
  // through openArea() one at a time, just before they are drawn on, or all at once as soon as
  // anything reads or draws through image() or surface().
  BitmapPixels(int width, int height, std::vector<PixelArea> areasDrawnLater);
  BitmapPixels(const BitmapPixels&) = delete;
  BitmapPixels& operator=(const BitmapPixels&) = delete;
  ~BitmapPixels();

  bool disposed() const noexcept { return surface_ == nullptr; }
  int width() const noexcept { return image_.width; }
  int height() const noexcept { return image_.height; }
  // nullptr once disposed.
  cairo_surface_t* surface() const noexcept;
  ArgbImage& image() noexcept;
  const ArgbImage& image() const noexcept;
  void release() noexcept;

  // A surface over `area` alone (whole pixels inside the bitmap), for drawing that stays inside
  // it; closeArea() ends it.
  cairo_surface_t* openArea(const PixelArea& area);
  void closeArea(cairo_surface_t* view);

 private:
  void clearAreasDrawnLater() const noexcept;

  mutable ArgbImage image_;
  mutable UnclearedAreas uncleared_;
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace rt::detail
