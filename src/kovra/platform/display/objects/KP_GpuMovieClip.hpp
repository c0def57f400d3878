#pragma once
#include <cstdint>
#include <memory>

#include "kovra/platform/display/clipStates/KP_GpuClipState.hpp"
#include "kovra/platform/display/interfaces/KP_IMovieClip.hpp"
#include "kovra/platform/display/objects/KP_ClipTimeline.hpp"
#include "kovra/platform/display/objects/KP_GpuSprite.hpp"

class KP_ClipController;

// The GPU frame clip: an image node that steps through the textures of its current state at
// its fps against 60 steps a second. It registers with the nearest clip controller above its
// parent node when it reaches the stage and leaves it when it leaves the stage or is disposed;
// only that controller steps it. Nodes come from a class-wide free list.
class KP_GpuMovieClip : public KP_GpuSprite, public KP_IMovieClip, private KP_ClipTimeline::Display {
  KOVRA_CLASS("kovra.platform.display.objects::KP_GpuMovieClip", KP_GpuSprite)
 public:
  using Textures = KP_GpuClipState::Textures;
  static constexpr double STEPS_PER_SECOND = 60;

  // Playing at frame 1 of its first state; an empty list is a KP_Error "Empty texture array".
  explicit KP_GpuMovieClip(const Textures& textures, double fps = 60);
  ~KP_GpuMovieClip() override;

  static rt::FreeList<KP_GpuMovieClip>& pool();
  // A node from the free list in the state of a new clip of these textures, or a new node.
  static KP_GpuMovieClip* take(const Textures& textures, double fps = 60);
  void release() override;

  // Appends a state of these textures (a copy of the list); the first one is selected at once.
  KP_GpuClipState& addState(const Textures& textures, double fps = 60);
  void dispose() override;

  void onEnterFrame() final { timeline_.step(); }
  void addFrameAction(std::uint32_t frame, FrameAction callback) override;
  void gotoAndStop(std::uint32_t frame) override { timeline_.gotoAndStop(frame); }
  void gotoAndPlay(std::uint32_t frame) override { timeline_.gotoAndPlay(frame); }
  void nextFrame() override { timeline_.nextFrame(); }
  void prevFrame() override { timeline_.prevFrame(); }
  void play() override { timeline_.stopped = false; }
  void stop() override { timeline_.stopped = true; }
  void pause() override { timeline_.stopped = true; }
  void removeFromParent(bool dispose = false) override { rt::gpu::Node::removeFromParent(dispose); }

  double fps() const override { return timeline_.fps(); }
  void setFps(double value) override { timeline_.setFps(value); }
  std::uint32_t currentFrame() const final { return timeline_.currentFrame(); }
  void setCurrentFrame(std::uint32_t value) final { timeline_.setCurrentFrame(value); }
  std::uint32_t currentState() const final { return timeline_.currentState(); }
  void setCurrentState(std::uint32_t value) final { timeline_.setCurrentState(value); }
  std::uint32_t totalFrames() const final { return timeline_.totalFrames(); }
  bool onFirstFrame() const noexcept { return timeline_.currentFrame() == 1; }
  bool onLastFrame() const noexcept { return timeline_.currentFrame() == timeline_.totalFrames(); }
  double frameDuration() const noexcept { return timeline_.frameDuration(); }
  double frameTime() const noexcept { return timeline_.frameTime(); }
  std::uint32_t totalStates() const noexcept { return timeline_.totalStates(); }
  bool reverse() const override { return timeline_.reverse; }
  void setReverse(bool value) override { timeline_.reverse = value; }
  bool loop() const override { return timeline_.loop; }
  void setLoop(bool value) override { timeline_.loop = value; }
  bool repeat() const noexcept { return timeline_.repeat; }
  void setRepeat(bool value) noexcept { timeline_.repeat = value; }
  bool stopped() const noexcept { return timeline_.stopped; }
  bool disposed() const noexcept { return timeline_.disposed(); }
  // The controller it is registered with, or nullptr.
  KP_ClipController* clipController() const noexcept;

  // KP_ISprite, on the node (rotation in radians, as the node keeps it).
  double width() const override { return Node::width(); }
  void setWidth(double value) override { Node::setWidth(value); }
  double height() const override { return Node::height(); }
  void setHeight(double value) override { Node::setHeight(value); }
  double x() const override { return Node::x(); }
  void setX(double value) override { Node::setX(value); }
  double y() const override { return Node::y(); }
  void setY(double value) override { Node::setY(value); }
  double scaleX() const override { return Node::scaleX(); }
  void setScaleX(double value) override { Node::setScaleX(value); }
  double scaleY() const override { return Node::scaleY(); }
  void setScaleY(double value) override { Node::setScaleY(value); }
  double rotation() const override { return Node::rotation(); }
  void setRotation(double value) override { Node::setRotation(value); }
  double alpha() const override { return Node::alpha(); }
  void setAlpha(double value) override { Node::setAlpha(value); }

 private:
  void init(const Textures& textures, double fps);
  void listenToStage();
  void leaveController() noexcept;
  void redrawFrame() override;
  void updateSizeAndPivot();
  const KP_GpuClipState& currentGpuState() const;

  KP_ClipTimeline timeline_{*this};
  std::shared_ptr<KP_ClipController*> controller_;  // the controller's lifeline
};
