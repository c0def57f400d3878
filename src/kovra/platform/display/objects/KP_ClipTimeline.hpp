#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "kovra/platform/display/clipStates/KP_ClipState.hpp"

// The playhead both frame clips share (GPU and display list): states, the current state and
// frame, the frame-time accumulator and the step. It draws nothing itself: its clip shows the
// current frame when asked (Display::redrawFrame).
//
// Speed: each step adds fps / stepRate to the accumulator, and a step that starts with one
// or more in it advances one frame, so a clip advances at most once a step. The accumulator
// has no value until the clip reaches the stage (arrive), so a clip that never did never
// advances. The frame rate is the GPU's fixed 60 steps or the display stage's rate; an
// unknown rate (NaN) leaves the frame duration as it was.
//
// A frame action runs on the step that leaves its frame. An action may stop, dispose or reuse
// its clip, or replace itself: the running action is held outside its slot while it runs, and
// a step whose clip was disposed or handed out again meanwhile touches nothing afterwards.
class KP_ClipTimeline {
 public:
  using FrameAction = KP_ClipState::FrameAction;

  class Display {
   public:
    virtual void redrawFrame() = 0;

   protected:
    ~Display() = default;
  };

  explicit KP_ClipTimeline(Display& display) : display_(display) {}
  KP_ClipTimeline(const KP_ClipTimeline&) = delete;
  KP_ClipTimeline& operator=(const KP_ClipTimeline&) = delete;

  // The state of a new clip without states, at `fps` (1 when not positive), with an unknown
  // frame time. Ends any earlier use: states and actions are dropped.
  void reset(double fps, double stepRate);
  // Appends a state; the first one is selected at once. Returns it.
  KP_ClipState& addState(std::unique_ptr<KP_ClipState> state);
  KP_ClipState* state() const noexcept { return currentState_ ? states_[currentState_ - 1].get() : nullptr; }
  std::uint32_t totalStates() const noexcept { return static_cast<std::uint32_t>(states_.size()); }

  // Marks the end of this use: a step in progress stops touching the clip.
  void dispose() noexcept;
  bool disposed() const noexcept { return disposed_; }

  // The clip reached the stage: the accumulator starts at 0.
  void arrive() noexcept { frameTime_ = 0; }
  void setStepRate(double stepsPerSecond) noexcept;

  void step();
  void gotoAndStop(std::uint32_t frame);
  void gotoAndPlay(std::uint32_t frame);
  void nextFrame();
  void prevFrame();
  void addFrameAction(std::uint32_t frame, FrameAction callback);

  double fps() const noexcept { return fps_; }
  // The clip takes the value as it is, its state clamps its own copy.
  void setFps(double value);
  double frameDuration() const noexcept { return frameDuration_; }
  double frameTime() const noexcept { return frameTime_; }
  std::uint32_t currentFrame() const noexcept { return currentFrame_; }
  void setCurrentFrame(std::uint32_t value);
  std::uint32_t currentState() const noexcept { return currentState_; }
  // A state in 1..totalStates, the current one included, starts again at its frame 1.
  void setCurrentState(std::uint32_t value);
  std::uint32_t totalFrames() const noexcept { return totalFrames_; }
  // The frame count of a clip that shows frames of no state (a clone); clamps the current frame.
  void setTotalFrames(std::uint32_t value) noexcept;

  bool reverse = false;
  bool loop = false;     // stored only
  bool repeat = false;   // nextFrame and prevFrame wrap at the ends
  bool stopped = false;  // steps do not advance

 private:
  std::uint32_t clamp(std::uint32_t frame) const noexcept;
  void show(std::uint32_t frame);
  void updateDuration() noexcept;
  // Runs the current frame's action; false when the step must end here.
  bool runAction();

  Display& display_;
  std::vector<std::unique_ptr<KP_ClipState>> states_;
  std::uint32_t currentState_ = 0;
  std::uint32_t currentFrame_ = 1;
  std::uint32_t totalFrames_ = 0;
  double fps_ = 60;
  double stepRate_ = NAN;
  double frameDuration_ = NAN;
  double frameTime_ = NAN;
  bool disposed_ = false;
  std::uint64_t use_ = 0;  // grows with every dispose and reset
};
