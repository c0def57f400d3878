#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kovra/platform/display/objects/KP_BmdSprite.hpp"
#include "kovra/platform/display/objects/KP_GpuSprite.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "runtime/lang/FreeList.hpp"

// The view of one still picture of an art class: on the GPU an image of the texture baked
// under the class's short name (taking no touches until its node is made touchable), on the
// display list a bitmap sprite of the class's asset. Plain sprite views come from create() and
// return to a class-wide free list on dispose(); subclasses construct directly (passing their
// own class, see KP_View), bind themselves with the protected constructor() and are never
// pooled.
class KP_SpriteView : public KP_View, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.display.views::KP_SpriteView", KP_View)
 public:
  // A pooled or new sprite view of the art class. Art without a picture (no texture, no asset)
  // is a KP_Error naming it, raised before a view is taken.
  static KP_SpriteView* create(const rt::ClassInfo& className, bool smoothing = false);
  // The class of that name in the class domain (KP_BmdAssets::getDefinition), then create.
  static KP_SpriteView* createByName(std::string_view name, bool smoothing = false);

  explicit KP_SpriteView(const rt::ClassInfo& built = staticClassInfo());
  ~KP_SpriteView() override;

  void dispose() override;
  // "KP_SpriteView [" + name + "]"
  std::string toString() const override;

  // Only the display list smooths: on the GPU it is ignored and reads false.
  virtual void setSmoothing(bool value);
  virtual bool smoothing() const;
  // The short name of the art class shown.
  virtual const std::string& name() const { return name_; }
  // Pixels cut off each side; the rest of the picture stays where it was.
  virtual std::int32_t cropBottom() const;
  virtual void setCropBottom(double value);
  virtual std::int32_t cropTop() const;
  virtual void setCropTop(double value);
  virtual std::int32_t cropLeft() const;
  virtual void setCropLeft(double value);
  virtual std::int32_t cropRight() const;
  virtual void setCropRight(double value);

  KP_GpuSprite* gpuSprite() const noexcept { return gpuSprite_; }
  KP_BmdSprite* bmdSprite() const noexcept { return bmdSprite_; }

 protected:
  static rt::FreeList<KP_SpriteView>& spritePool();
  // Binds the view to an art class with a new node of the active back end.
  virtual void constructor(const rt::ClassInfo& spriteClass, bool smoothing);

 private:
  // The texture (GPU) or the asset of the class; a KP_Error naming it when there is none.
  static std::shared_ptr<rt::gpu::Texture> requireArt(const rt::ClassInfo& spriteClass);
  void releaseNodes();
  KP_GpuSprite& image() const;
  KP_BmdShape& canvas() const;

  std::string name_;
  KP_GpuSprite* gpuSprite_ = nullptr;
  KP_BmdSprite* bmdSprite_ = nullptr;
};
