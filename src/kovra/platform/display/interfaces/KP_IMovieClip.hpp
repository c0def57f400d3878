#pragma once
#include <cstdint>
#include <functional>

#include "kovra/platform/display/interfaces/KP_ISprite.hpp"

// Everything that plays frames: the frame clip view, its two back-end clips and the
// bone-animated clip. Frames and states are numbered from 1. A clip advances only when the
// clip controller it is registered with steps it (onEnterFrame).
class KP_IMovieClip : public virtual KP_ISprite {
 public:
  using FrameAction = std::function<void()>;

  // One step; called by the controller only.
  virtual void onEnterFrame() = 0;
  // Shows the frame, clamped to 1..totalFrames (0 gives 1), and stops or plays.
  virtual void gotoAndStop(std::uint32_t frame) = 0;
  virtual void gotoAndPlay(std::uint32_t frame) = 0;
  // One frame on or back; at the ends nothing happens unless the clip repeats.
  virtual void nextFrame() = 0;
  virtual void prevFrame() = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
  // Attaches the action to a frame of the current state; a frame outside 1..totalFrames is
  // ignored, a later action for the same frame replaces the earlier one.
  virtual void addFrameAction(std::uint32_t frame, FrameAction callback) = 0;
  virtual void removeFromParent(bool dispose = false) = 0;

  virtual double fps() const = 0;
  virtual void setFps(double value) = 0;
  virtual std::uint32_t currentFrame() const = 0;
  virtual void setCurrentFrame(std::uint32_t value) = 0;
  // Setting a number outside 1..states is ignored; a newly set state starts at frame 1.
  virtual std::uint32_t currentState() const = 0;
  virtual void setCurrentState(std::uint32_t value) = 0;
  virtual std::uint32_t totalFrames() const = 0;
  virtual bool reverse() const = 0;
  virtual void setReverse(bool value) = 0;
  // Stored only: stepping always wraps at the ends of the state.
  virtual bool loop() const = 0;
  virtual void setLoop(bool value) = 0;

 protected:
  ~KP_IMovieClip() = default;
};
