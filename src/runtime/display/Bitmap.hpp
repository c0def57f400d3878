#pragma once
#include <memory>

#include "runtime/display/BitmapData.hpp"
#include "runtime/display/DisplayObject.hpp"

namespace rt {

// A display object that shows a bitmap with its top-left pixel at the origin. It keeps the
// bitmap's pixels (not the BitmapData object), so it shows later changes to them and shows
// nothing once the bitmap is disposed.
class Bitmap : public DisplayObject {
  KOVRA_CLASS("flash.display::Bitmap", DisplayObject)
 public:
  Bitmap() = default;
  explicit Bitmap(const BitmapData& bitmap, bool smoothing = false);

  void setBitmapData(const BitmapData& bitmap);
  void clearBitmapData() noexcept { pixels_.reset(); }
  // Bilinear filtering when the bitmap is scaled or turned; else the nearest pixel.
  bool smoothing() const noexcept { return smoothing_; }
  void setSmoothing(bool value) noexcept { smoothing_ = value; }

 protected:
  void renderContent(RenderContext& context) const override;
  std::optional<Rectangle> contentBounds(bool withStrokes) const override;
  bool hitContent(Point local) const override;

 private:
  std::shared_ptr<detail::BitmapPixels> pixels_;
  bool smoothing_ = false;
};

}  // namespace rt
