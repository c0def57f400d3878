#pragma once
#include <cstdint>
#include <vector>

#include "kovra/platform/data/KP_Point.hpp"
#include "kovra/platform/render/KP_BmdTexture.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/geom/Matrix.hpp"
#include "runtime/lang/FreeList.hpp"

// The drawing primitive of the display-list back end: a shape whose whole content is one area
// filled with a frame's bitmap, placed at the frame's offset from the registration point. The
// area is the frame's rectangle, cropped on each side or resized, or a polygon given by the
// caller, which wins over the crop. While a frame is set, every
// change redraws at once. Shapes are pooled; the frame is not owned.
class KP_BmdShape : public rt::Shape, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.display.objects::KP_BmdShape", rt::Shape)
 public:
  explicit KP_BmdShape(const KP_BmdTexture* frame = nullptr, bool smoothing = false);

  static rt::FreeList<KP_BmdShape>& pool();
  static std::uint32_t poolLength() { return static_cast<std::uint32_t>(pool().size()); }
  // A shape from the pool, or a new one.
  static KP_BmdShape* create(const KP_BmdTexture* frame = nullptr, bool smoothing = false);
  // Empties the shape and returns it to the pool; it stays in its parent.
  void dispose();

  void setPosition(std::uint32_t x, std::uint32_t y);
  // Redraws from the fields; without a frame the shape draws nothing.
  void redraw();
  // Sets the fill's translation (where the bitmap's top-left pixel lands) and redraws.
  void translateMatrix(std::int32_t tx, std::int32_t ty);
  // 0xAARRGGBB of the frame's bitmap at the point less the frame's offset; 0 outside it.
  std::uint32_t getPixelColor(double x, double y) const;

  const KP_BmdTexture* frame() const noexcept { return frame_; }
  // Stores the frame, puts the fill's origin at the frame's offset and redraws.
  void setFrame(const KP_BmdTexture* frame);
  // The explicit size of the area when set (not 0), else the measured size of the drawing.
  double width() const;
  double height() const;
  // Stores the explicit size (0: the frame's) and redraws; the shape is not scaled.
  void setWidth(double value) override;
  void setHeight(double value) override;
  bool smoothing() const noexcept { return smoothing_; }
  void setSmoothing(bool value);
  rt::Matrix& matrix() noexcept { return matrix_; }
  const rt::BitmapData* bitmapData() const noexcept { return frame_ ? frame_->bitmapData.get() : nullptr; }

  std::int32_t cropBottom() const noexcept { return cropBottom_; }
  void setCropBottom(double value);
  std::int32_t cropTop() const noexcept { return cropTop_; }
  void setCropTop(double value);
  std::int32_t cropLeft() const noexcept { return cropLeft_; }
  void setCropLeft(double value);
  std::int32_t cropRight() const noexcept { return cropRight_; }
  void setCropRight(double value);
  bool cropMode() const noexcept { return cropMode_; }

  // Draws the polygon from now on in place of the rectangle, closed back to its first corner.
  // The shape takes the points over: they go back to KP_Point's free list when it is disposed,
  // or when another polygon replaces them. A polygon needs at least one point.
  void setCustomShape(std::vector<KP_Point*> customShape);
  bool useCustomShape() const noexcept { return useCustomShape_; }
  const std::vector<KP_Point*>& customShape() const noexcept { return customShape_; }

 private:
  void setCrop(std::int32_t& margin, double value);
  void releaseCustomShape() noexcept;

  std::int32_t cropLeft_ = 0, cropRight_ = 0, cropTop_ = 0, cropBottom_ = 0;
  bool cropMode_ = false;
  const KP_BmdTexture* frame_ = nullptr;
  bool smoothing_;
  double width_ = 0, height_ = 0;
  rt::Matrix matrix_;
  bool useCustomShape_ = false;
  std::vector<KP_Point*> customShape_;
};
