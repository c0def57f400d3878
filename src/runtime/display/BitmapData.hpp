#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/BitmapFilter.hpp"
#include "runtime/geom/ArgbImage.hpp"
#include "runtime/geom/Matrix.hpp"
#include "runtime/geom/Point.hpp"
#include "runtime/geom/Rectangle.hpp"
#include "runtime/lang/Object.hpp"

namespace rt {

class DisplayObject;
namespace detail {
class BitmapPixels;
}

// A 32-bit bitmap with alpha. Colours given and read are straight ARGB (0xAARRGGBB); the
// pixels are kept premultiplied, as Cairo draws them, so a read of a translucent pixel may
// differ from what was written by rounding. Every operation but width, height, disposed and
// dispose is an rt::Error once the bitmap is disposed.
class BitmapData : public Object {
  KOVRA_CLASS("flash.display::BitmapData", Object)
 public:
  static constexpr int kMaxSide = 8192;

  // Sides from 1 to kMaxSide; `fillArgb` 0 makes it fully transparent.
  BitmapData(int width, int height, std::uint32_t fillArgb = 0);
  ~BitmapData() override;
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  int width() const noexcept;
  int height() const noexcept;
  Rectangle rect() const noexcept { return {0, 0, double(width()), double(height())}; }

  // 0 outside the bitmap.
  std::uint32_t getPixel32(int x, int y) const;
  // Ignored outside the bitmap.
  void setPixel32(int x, int y, std::uint32_t argb);
  // Sets (does not blend) every pixel of the rectangle, cut to the bitmap; fractional edges
  // are rounded to whole pixels.
  void fillRect(const Rectangle& rect, std::uint32_t argb);

  // Draws `source` and its descendants over the bitmap under `matrix`, antialiased (quality
  // "high"), cut to `clipRect` (in this bitmap's pixels) when one is given. The source's own
  // position, scale, rotation, alpha and visibility are not applied, its filters are.
  void draw(const DisplayObject& source, const Matrix& matrix = {},
            const std::optional<Rectangle>& clipRect = std::nullopt);
  // Draws another bitmap over this one; `smoothing` filters it bilinearly.
  void draw(const BitmapData& source, const Matrix& matrix = {},
            const std::optional<Rectangle>& clipRect = std::nullopt, bool smoothing = false);

  // Replaces the pixels of `sourceRect` moved to `destPoint` with the source's pixels there,
  // filtered. The source may be this bitmap.
  void applyFilter(const BitmapData& source, const Rectangle& sourceRect, Point destPoint,
                   const BitmapFilter& filter);

  std::unique_ptr<BitmapData> clone() const;
  // Frees the pixels; idempotent. Fills and Bitmap objects showing it then draw nothing.
  void dispose() noexcept;
  bool disposed() const noexcept;

  // The premultiplied pixels, for uploading and for direct reads.
  const ArgbImage& image() const;
  // A transparent bitmap writes its rows only once they are drawn on or read: the rows from
  // writtenRows() down are transparent, and writtenImage()'s pixels hold only the rows above
  // them. For an upload that need not write the rest; every other reader takes image().
  int writtenRows() const;
  const ArgbImage& writtenImage() const;
  // Writes the bitmap as a PNG file; an rt::Error names the file when it cannot.
  void writePng(const std::string& path) const;

  // The shared pixel store, for fills and Bitmap objects.
  std::shared_ptr<detail::BitmapPixels> pixels() const noexcept { return pixels_; }

 private:
  detail::BitmapPixels& live() const;
  std::shared_ptr<detail::BitmapPixels> pixels_;
};

// Writes a premultiplied picture as a PNG file; an rt::Error names the file when it cannot.
void writePng(const ArgbImage& image, const std::string& path);

}  // namespace rt
