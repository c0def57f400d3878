/*
 * Shows a texture on a pooled image node and can trim it from each side. take resets a recycled
 * node through resetTo, while release disposes it before returning it to the list. The crop
 * setters store one margin and rebuild the whole quad from all four.
 */
#include "kovra/platform/display/objects/KP_GpuSprite.hpp"

#include "kovra/platform/display/objects/KP_NodeReset.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

KP_GpuSprite::KP_GpuSprite(std::shared_ptr<rt::gpu::Texture> texture, bool smoothing)
    : rt::gpu::Image(std::move(texture), smoothing) {}

rt::FreeList<KP_GpuSprite>& KP_GpuSprite::pool() {
  static rt::NoDestroy<rt::FreeList<KP_GpuSprite>> list;
  return *list;
}

KP_GpuSprite* KP_GpuSprite::take(std::shared_ptr<rt::gpu::Texture> texture, bool smoothing) {
  KP_GpuSprite* node = pool().pop();
  if (!node) return pool().make(std::move(texture), smoothing);
  node->resetTo(std::move(texture), smoothing);
  return node;
}

void KP_GpuSprite::release() {
  dispose();
  KP_NodeReset::returnGpu(pool(), *this);
}

void KP_GpuSprite::resetTo(std::shared_ptr<rt::gpu::Texture> texture, bool smoothing) {
  // The texture goes in first, because the size and pivot set below are read from it.
  setTexture(std::move(texture));
  setSmoothing(smoothing);
  readjustSize();
  setPivotX(this->texture()->pivotX());
  setPivotY(this->texture()->pivotY());
  cropLeft_ = cropRight_ = cropTop_ = cropBottom_ = 0;
}

void KP_GpuSprite::setCropBottom(double value) {
  cropBottom_ = rt::toInt32(value);
  updateCrop();
}

void KP_GpuSprite::setCropTop(double value) {
  cropTop_ = rt::toInt32(value);
  updateCrop();
}

void KP_GpuSprite::setCropLeft(double value) {
  cropLeft_ = rt::toInt32(value);
  updateCrop();
}

void KP_GpuSprite::setCropRight(double value) {
  cropRight_ = rt::toInt32(value);
  updateCrop();
}

void KP_GpuSprite::updateCrop() {
  const double w = texture()->frameWidth(), h = texture()->frameHeight();
  // Margins are measured from the full frame, so repeated calls do not add up. For a frame 100
  // wide, left 10 and right 20 give corners at 10 and 80.
  const double left = cropLeft_, right = w - cropRight_, top = cropTop_, bottom = h - cropBottom_;
  setVertexPosition(TopLeft, left, top);
  setVertexPosition(TopRight, right, top);
  setVertexPosition(BottomLeft, left, bottom);
  setVertexPosition(BottomRight, right, bottom);
  // Texture coordinates shrink with the corners, here to 0.1 and 0.8, so the picture is cut and
  // not squeezed.
  setTexCoords(TopLeft, left / w, top / h);
  setTexCoords(TopRight, right / w, top / h);
  setTexCoords(BottomLeft, left / w, bottom / h);
  setTexCoords(BottomRight, right / w, bottom / h);
}
