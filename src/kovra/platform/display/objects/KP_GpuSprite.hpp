#pragma once
#include <cstdint>
#include <memory>

#include "runtime/gpu/Image.hpp"
#include "runtime/lang/FreeList.hpp"

// The GPU image of sprite views: an image node of one texture that can cut whole pixels off
// each of its four sides, keeping the rest where it was. Nodes come from a class-wide free
// list and are never freed while the program runs.
class KP_GpuSprite : public rt::gpu::Image, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.display.objects::KP_GpuSprite", rt::gpu::Image)
 public:
  // An image of the texture with no crop; a missing texture is an rt::Error.
  explicit KP_GpuSprite(std::shared_ptr<rt::gpu::Texture> texture, bool smoothing = true);

  static rt::FreeList<KP_GpuSprite>& pool();
  // A node from the free list showing `texture` like a new one, or a new node the list owns.
  static KP_GpuSprite* take(std::shared_ptr<rt::gpu::Texture> texture, bool smoothing = true);
  // Disposes the node and returns it to its class's free list, reset to a new node's state.
  virtual void release();

  // Pixels cut off each side; a fractional value is truncated toward zero. Every setter
  // recomputes all four corners from the four stored values.
  virtual std::int32_t cropBottom() const { return cropBottom_; }
  virtual void setCropBottom(double value);
  virtual std::int32_t cropTop() const { return cropTop_; }
  virtual void setCropTop(double value);
  virtual std::int32_t cropLeft() const { return cropLeft_; }
  virtual void setCropLeft(double value);
  virtual std::int32_t cropRight() const { return cropRight_; }
  virtual void setCropRight(double value);

 protected:
  // The state of a new node showing `texture`, for a node reset when it was returned: corners,
  // pivot and crops.
  void resetTo(std::shared_ptr<rt::gpu::Texture> texture, bool smoothing);
  void updateCrop();

 private:
  std::int32_t cropLeft_ = 0;
  std::int32_t cropRight_ = 0;
  std::int32_t cropTop_ = 0;
  std::int32_t cropBottom_ = 0;
};
