#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "kovra/platform/display/interfaces/KP_ISprite.hpp"
#include "kovra/platform/display/objects/KP_BmdContainer.hpp"
#include "kovra/platform/display/objects/KP_BmdShape.hpp"
#include "kovra/platform/render/KP_Asset.hpp"
#include "runtime/lang/ClassInfo.hpp"

// A still picture of the display-list back end: one frame of a registered asset, painted by
// its only child, a pooled bitmap shape (its canvas).
class KP_BmdSprite : public KP_BmdContainer, public virtual KP_ISprite {
  KOVRA_CLASS("kovra.platform.display.objects::KP_BmdSprite", KP_BmdContainer)
 public:
  // With a class, its asset is loaded (a missing asset throws the registry's text).
  explicit KP_BmdSprite(const rt::ClassInfo* spriteClass = nullptr, bool smoothing = false);
  ~KP_BmdSprite() override;

  static rt::FreeList<KP_BmdSprite>& pool();
  // A sprite from the free list in the state of a new one of this class, or a new sprite.
  static KP_BmdSprite* take(const rt::ClassInfo& spriteClass, bool smoothing = false);
  // Destroys the sprite, takes it out of its parent and returns it to its free list.
  void release() override;

  // Loads the asset under the class's qualified name.
  void initContent(const rt::ClassInfo& spriteClass);
  // The asset of that name; the canvas shows the current frame.
  virtual void initContentByName(std::string_view name);
  // Drops the frames and gives the canvas back to the shape pool.
  void destroy() override;
  // True when the pixel of the shown frame under the pointer is not fully transparent.
  bool pixelPerfectClick() const;
  // A sprite from the free list with the same smoothing and asset, showing frame 1; flips and
  // the current frame are not copied. Give it back with release().
  virtual KP_BmdSprite* clone() const;

  bool flipH() const noexcept { return flipH_; }
  void setFlipH(bool value);
  bool flipV() const noexcept { return flipV_; }
  void setFlipV(bool value);
  bool smoothing() const noexcept override { return smoothing_; }
  void setSmoothing(bool value);
  // The current frame's bitmap (a current frame of 0 becomes 1 first).
  const rt::BitmapData* bitmapData();
  KP_BmdShape* canvas() const noexcept { return canvas_; }
  const std::shared_ptr<const KP_BmdFrames>& frames() const noexcept { return frames_; }

  // KP_ISprite, on the display object (rotation in degrees).
  double width() const override { return DisplayObject::width(); }
  void setWidth(double value) override { DisplayObject::setWidth(value); }
  double height() const override { return DisplayObject::height(); }
  void setHeight(double value) override { DisplayObject::setHeight(value); }
  double x() const override { return DisplayObject::x(); }
  void setX(double value) override { DisplayObject::setX(value); }
  double y() const override { return DisplayObject::y(); }
  void setY(double value) override { DisplayObject::setY(value); }
  double scaleX() const override { return DisplayObject::scaleX(); }
  void setScaleX(double value) override { DisplayObject::setScaleX(value); }
  double scaleY() const override { return DisplayObject::scaleY(); }
  void setScaleY(double value) override { DisplayObject::setScaleY(value); }
  double rotation() const override { return DisplayObject::rotation(); }
  void setRotation(double value) override { DisplayObject::setRotation(value); }
  double alpha() const override { return DisplayObject::alpha(); }
  void setAlpha(double value) override { DisplayObject::setAlpha(value); }

 protected:
  // The state of a new sprite: a fresh canvas, frame 1, no frames, no flips.
  void resetSprite(bool smoothing);
  // The canvas shows frame `currentFrame_`.
  void redrawFrame();
  // A clone: an object of the free list, as new (`reset` on a pooled one), loaded with this
  // sprite's asset; given back to the list when the load fails.
  template <class T, class Reset>
  T* cloneFrom(rt::FreeList<T>& list, Reset&& reset) const {
    T* copy = list.pop();
    if (copy)
      reset(*copy);
    else
      copy = list.make(nullptr, smoothing_);
    try {
      copy->initContentByName(name_);
    } catch (...) {
      copy->release();
      throw;
    }
    return copy;
  }

  std::uint32_t currentFrame_ = 1;
  std::shared_ptr<const KP_BmdFrames> frames_;

 private:
  void dropCanvas();

  bool flipH_ = false;
  bool flipV_ = false;
  KP_BmdShape* canvas_ = nullptr;
};
