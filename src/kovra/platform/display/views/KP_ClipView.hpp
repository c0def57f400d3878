#pragma once
#include <cstdint>
#include <string_view>

#include "kovra/platform/display/clipStates/KP_ClipState.hpp"
#include "kovra/platform/display/interfaces/KP_IMovieClip.hpp"
#include "kovra/platform/display/objects/KP_BmdMovieClip.hpp"
#include "kovra/platform/display/objects/KP_GpuMovieClip.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "runtime/lang/FreeList.hpp"

// The view that plays the frames of an art class frame by frame, forwarding every clip
// operation to its back-end clip: a GPU frame clip of the textures baked for the class, or a
// display-list frame clip of the class's asset. It advances only under a clip controller, at
// its fps against 60 steps a second (the display stage's rate on the display list). Plain clip
// views come from create() and return to a class-wide free list on dispose(); subclasses
// construct directly (passing their own class, see KP_View) and are never pooled.
class KP_ClipView : public KP_View, public KP_IMovieClip, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.display.views::KP_ClipView", KP_View)
 public:
  // A pooled or new clip view at frame 1 of its only state, playing. A class without frames is
  // a KP_Error ("Empty texture array" on the GPU) raised before a view is taken.
  static KP_ClipView* create(const rt::ClassInfo& className, bool smoothing = false, double fps = 60);
  // The class of that name in the class domain (KP_BmdAssets::getDefinition), then create.
  static KP_ClipView* createByName(std::string_view name, bool smoothing = false, double fps = 60);

  explicit KP_ClipView(const rt::ClassInfo& built = staticClassInfo());
  ~KP_ClipView() override;

  KP_GpuMovieClip* gpuClip() const noexcept { return gpuClip_; }
  KP_BmdMovieClip* bmdClip() const noexcept { return bmdClip_; }

  // Releases the back-end clip (it leaves its controller and its parent's node) but leaves the
  // view in its container's child list; removeFromParent(true) does both.
  void dispose() override;
  // A state made of another art class's frames.
  KP_ClipState* addState(const rt::ClassInfo& stateClass, double fps = 60);

  void addFrameAction(std::uint32_t frame, FrameAction callback) final;
  void onEnterFrame() final;
  void nextFrame() final;
  void prevFrame() final;
  void play() override;
  void pause() override;
  void stop() override;
  void gotoAndStop(std::uint32_t frame) override;
  void gotoAndPlay(std::uint32_t frame) override;
  void removeFromParent(bool dispose = false) override { KP_View::removeFromParent(dispose); }

  std::uint32_t currentState() const final;
  void setCurrentState(std::uint32_t value) final;
  std::uint32_t currentFrame() const override;
  void setCurrentFrame(std::uint32_t value) override;
  std::uint32_t totalFrames() const override;
  bool isLastFrame() const { return currentFrame() == totalFrames(); }
  bool reverse() const override;
  void setReverse(bool value) override;
  bool loop() const override;
  void setLoop(bool value) override;
  double fps() const override;
  void setFps(double value) override;

  // KP_ISprite, through the view.
  double width() const override { return KP_View::width(); }
  void setWidth(double value) override { KP_View::setWidth(value); }
  double height() const override { return KP_View::height(); }
  void setHeight(double value) override { KP_View::setHeight(value); }
  double x() const override { return KP_View::x(); }
  void setX(double value) override { KP_View::setX(value); }
  double y() const override { return KP_View::y(); }
  void setY(double value) override { KP_View::setY(value); }
  double scaleX() const override { return KP_View::scaleX(); }
  void setScaleX(double value) override { KP_View::setScaleX(value); }
  double scaleY() const override { return KP_View::scaleY(); }
  void setScaleY(double value) override { KP_View::setScaleY(value); }
  double rotation() const override { return KP_View::rotation(); }
  void setRotation(double value) override { KP_View::setRotation(value); }
  double alpha() const override { return KP_View::alpha(); }
  void setAlpha(double value) override { KP_View::setAlpha(value); }

 protected:
  static rt::FreeList<KP_ClipView>& clipPool();

 private:
  // The frames of the class: the textures baked for it, or its asset's frames; a KP_Error
  // naming it when there are none.
  static KP_GpuMovieClip::Textures requireFrames(const rt::ClassInfo& clipClass);
  void bind(const rt::ClassInfo& clipClass, bool smoothing, double fps, KP_GpuMovieClip::Textures textures);
  void releaseClip();
  KP_IMovieClip& clip() const;

  KP_GpuMovieClip* gpuClip_ = nullptr;
  KP_BmdMovieClip* bmdClip_ = nullptr;
};
