#pragma once
#include <cstdint>
#include <memory>

#include "kovra/platform/display/clipStates/KP_BmdClipState.hpp"
#include "kovra/platform/display/interfaces/KP_IMovieClip.hpp"
#include "kovra/platform/display/objects/KP_BmdSprite.hpp"
#include "kovra/platform/display/objects/KP_ClipTimeline.hpp"
#include "runtime/lang/EventDispatcher.hpp"

class KP_ClipController;

// The display-list frame clip: a bitmap sprite that steps through the frames of its current
// state at its fps against the display stage's frame rate. It registers with the nearest clip
// controller above its parent when it reaches the stage and leaves it when it leaves the stage
// or is destroyed; only that controller steps it. Clips come from a class-wide free list.
class KP_BmdMovieClip : public KP_BmdSprite, public KP_IMovieClip, private KP_ClipTimeline::Display {
  KOVRA_CLASS("kovra.platform.display.objects::KP_BmdMovieClip", KP_BmdSprite)
 public:
  // With a class: its asset's frames as state 1, frame 1 shown, playing.
  explicit KP_BmdMovieClip(const rt::ClassInfo* clipClass = nullptr, bool smoothing = false, double fps = 60);
  ~KP_BmdMovieClip() override;

  static rt::FreeList<KP_BmdMovieClip>& pool();
  static KP_BmdMovieClip* take(const rt::ClassInfo& clipClass, bool smoothing = false, double fps = 60);
  void release() override;

  // Appends a state of the asset of the class's qualified name; the first is selected at once.
  KP_BmdClipState& addState(const rt::ClassInfo& stateClass, double fps = 60);
  void destroy() override;
  // The sprite's load, and the frame count taken from the asset's frames.
  void initContentByName(std::string_view name) final;
  // A clip from the free list with the same smoothing and asset, showing frame 1, without
  // states: stepped, it runs through the asset's frames; frame actions are ignored.
  KP_BmdMovieClip* clone() const override;

  void onEnterFrame() final { timeline_.step(); }
  void addFrameAction(std::uint32_t frame, FrameAction callback) override;
  void gotoAndStop(std::uint32_t frame) override { timeline_.gotoAndStop(frame); }
  void gotoAndPlay(std::uint32_t frame) override { timeline_.gotoAndPlay(frame); }
  void nextFrame() override { timeline_.nextFrame(); }
  void prevFrame() override { timeline_.prevFrame(); }
  void play() override { timeline_.stopped = false; }
  void stop() override { timeline_.stopped = true; }
  void pause() override { timeline_.stopped = true; }
  void removeFromParent(bool destroy = true) override { KP_BmdSprite::removeFromParent(destroy); }

  double fps() const override { return timeline_.fps(); }
  void setFps(double value) override { timeline_.setFps(value); }
  std::uint32_t currentFrame() const override { return timeline_.currentFrame(); }
  void setCurrentFrame(std::uint32_t value) override { timeline_.setCurrentFrame(value); }
  std::uint32_t currentState() const override { return timeline_.currentState(); }
  void setCurrentState(std::uint32_t value) override { timeline_.setCurrentState(value); }
  std::uint32_t totalFrames() const override { return timeline_.totalFrames(); }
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
  KP_ClipController* clipController() const noexcept;

 private:
  void init(const rt::ClassInfo& clipClass, bool smoothing, double fps);
  // The state of a new clip without content.
  void resetClip(bool smoothing, double fps);
  void listenToStage();
  void leaveController() noexcept;
  void redrawFrame() override;

  KP_ClipTimeline timeline_{*this};
  std::shared_ptr<KP_ClipController*> controller_;
  rt::ListenerHandle addedHandle_;
  rt::ListenerHandle removedHandle_;
};
