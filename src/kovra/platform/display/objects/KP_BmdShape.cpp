/*
 * Draws one texture region as a bitmap fill in the shape's own graphics. Most setters store a
 * value and call redraw(), which rebuilds the drawing from the fields: a custom outline goes
 * before the crop margins, and those before the plain rectangle. Shapes are handed out by create()
 * and return to the free list in dispose(), which clears the fields so that create() need only set
 * smoothing and frame.
 */
#include "kovra/platform/display/objects/KP_BmdShape.hpp"

#include <algorithm>
#include <cmath>

#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

KP_BmdShape::KP_BmdShape(const KP_BmdTexture* frame, bool smoothing) : smoothing_(smoothing) {
  if (frame) setFrame(frame);
}

rt::FreeList<KP_BmdShape>& KP_BmdShape::pool() {
  static rt::NoDestroy<rt::FreeList<KP_BmdShape>> list;
  return *list;
}

KP_BmdShape* KP_BmdShape::create(const KP_BmdTexture* frame, bool smoothing) {
  KP_BmdShape* shape = pool().pop();
  if (!shape) return pool().make(frame, smoothing);
  // Set before the frame: a recycled shape has none yet, so this does not redraw and setFrame()
  // draws once with the right smoothing.
  shape->setSmoothing(smoothing);
  if (frame) shape->setFrame(frame);
  return shape;
}

void KP_BmdShape::dispose() {
  graphics().clear();
  matrix_ = rt::Matrix{};
  frame_ = nullptr;
  smoothing_ = false;
  // The setters would redraw, which needs a frame: the fields are reset directly.
  cropLeft_ = cropRight_ = cropTop_ = cropBottom_ = 0;
  cropMode_ = false;
  width_ = height_ = 0;
  releaseCustomShape();
  pool().push(this);
}

void KP_BmdShape::setPosition(std::uint32_t x, std::uint32_t y) {
  setX(x);
  setY(y);
}

void KP_BmdShape::redraw() {
  rt::Graphics& g = graphics();
  g.clear();
  if (!frame_ || !frame_->bitmapData || !frame_->rect) return;
  const rt::Rectangle& r = *frame_->rect;
  // A stored size of 0 means the texture's own: a 64 by 32 region with width_ 0 and height_ 16 is
  // drawn 64 by 16. The size changes the area filled, not the scale of the bitmap.
  const double w = rt::toInt32(width_ != 0 ? width_ : r.width);
  const double h = rt::toInt32(height_ != 0 ? height_ : r.height);
  g.beginBitmapFill(*frame_->bitmapData, matrix_, false, smoothing_);
  if (useCustomShape_) {
    g.moveTo(customShape_.front()->x, customShape_.front()->y);
    // Runs one step past the last point, and the remainder leads back to point 0 to close the
    // outline: three points give 1, 2, 0. The list is not empty here, as setCustomShape() refuses
    // that.
    for (std::size_t i = 1; i <= customShape_.size(); ++i) {
      const KP_Point& corner = *customShape_[i % customShape_.size()];
      g.lineTo(corner.x, corner.y);
    }
  } else if (cropMode_)
    g.drawRect(r.x + cropLeft_, r.y + cropTop_, w - (cropLeft_ + cropRight_), h - (cropTop_ + cropBottom_));
  else
    g.drawRect(r.x, r.y, w, h);
  g.endFill();
}

// Takes over the points, which are disposed when a later outline drops them or the shape is
// disposed. The checks come before any change, so a refused list leaves the old outline whole.
// Replacing A, B with B, C disposes only A.
void KP_BmdShape::setCustomShape(std::vector<KP_Point*> customShape) {
  if (customShape.empty())
    throw KP_Error("KP_BmdShape.setCustomShape: a custom shape needs at least one point");
  for (KP_Point* point : customShape)
    if (!point) throw KP_Error("KP_BmdShape.setCustomShape: a point of the custom shape is null");
  // Points handed back twice go to the free list once.
  for (KP_Point* old : customShape_)
    if (std::find(customShape.begin(), customShape.end(), old) == customShape.end()) old->dispose();
  customShape_ = std::move(customShape);
  useCustomShape_ = true;
  redraw();
}

void KP_BmdShape::releaseCustomShape() noexcept {
  for (KP_Point* point : customShape_) point->dispose();
  customShape_.clear();
  useCustomShape_ = false;
}

// Slides the bitmap under an outline that stays where it is; the next setFrame() overwrites the
// offset.
void KP_BmdShape::translateMatrix(std::int32_t tx, std::int32_t ty) {
  matrix_.tx = tx;
  matrix_.ty = ty;
  redraw();
}

std::uint32_t KP_BmdShape::getPixelColor(double x, double y) const {
  if (!frame_ || !frame_->bitmapData || !frame_->rect) return 0;
  // Rounded down before the range check, so -0.5 becomes -1 and is refused instead of being cut to
  // pixel 0. Crop margins, custom outline and stored size play no part in the lookup.
  const double px = std::floor(x - frame_->rect->x), py = std::floor(y - frame_->rect->y);
  const rt::BitmapData& bitmap = *frame_->bitmapData;
  if (px < 0 || py < 0 || px >= bitmap.width() || py >= bitmap.height()) return 0;
  return bitmap.getPixel32(static_cast<int>(px), static_cast<int>(py));
}

void KP_BmdShape::setFrame(const KP_BmdTexture* frame) {
  frame_ = frame;
  // Puts the bitmap's top left corner at the region's x and y, where redraw() starts the
  // rectangle.
  matrix_.tx = frame && frame->rect ? frame->rect->x : 0;
  matrix_.ty = frame && frame->rect ? frame->rect->y : 0;
  redraw();
}

double KP_BmdShape::width() const { return width_ != 0 ? width_ : DisplayObject::width(); }
double KP_BmdShape::height() const { return height_ != 0 ? height_ : DisplayObject::height(); }

// Setting 0 returns to the texture's own width.
void KP_BmdShape::setWidth(double value) {
  width_ = value;
  redraw();
}

void KP_BmdShape::setHeight(double value) {
  height_ = value;
  redraw();
}

void KP_BmdShape::setSmoothing(bool value) {
  smoothing_ = value;
  if (frame_) redraw();
}

void KP_BmdShape::setCrop(std::int32_t& margin, double value) {
  margin = rt::toInt32(value);
  // The margin refers to one of the four fields and is written first, so clearing the last one
  // that is not 0 turns cropping off. On a region at x 0 and 100 wide, left 10 and right 20 draw
  // from x 10 with width 70.
  cropMode_ = cropLeft_ != 0 || cropRight_ != 0 || cropTop_ != 0 || cropBottom_ != 0;
  redraw();
}

void KP_BmdShape::setCropBottom(double value) { setCrop(cropBottom_, value); }
void KP_BmdShape::setCropTop(double value) { setCrop(cropTop_, value); }
void KP_BmdShape::setCropLeft(double value) { setCrop(cropLeft_, value); }
void KP_BmdShape::setCropRight(double value) { setCrop(cropRight_, value); }
