/*
 * Moves a playhead through the frames of the current state and has the display redraw after a
 * move. Selecting a state, stepping and jumping change the frame through show, which does nothing
 * while the frame total is 0. reset must precede addState because it drops the states, and steps
 * advance nothing before arrive, since a NaN accumulator never compares as 1 or more. use_ tells a
 * running action's step whether dispose or reset has ended the use it began in.
 */
#include "kovra/platform/display/objects/KP_ClipTimeline.hpp"

#include <utility>

void KP_ClipTimeline::reset(double fps, double stepRate) {
  ++use_;
  states_.clear();
  currentState_ = 0;
  currentFrame_ = 1;
  totalFrames_ = 0;
  fps_ = fps > 0 ? fps : 1;
  stepRate_ = stepRate;
  // Cleared first because updateDuration keeps the old value when the step rate is unknown, and
  // that value would belong to an earlier use.
  frameDuration_ = NAN;
  updateDuration();
  frameTime_ = NAN;
  reverse = loop = repeat = stopped = false;
  disposed_ = false;
}

KP_ClipState& KP_ClipTimeline::addState(std::unique_ptr<KP_ClipState> state) {
  states_.push_back(std::move(state));
  KP_ClipState& added = *states_.back();
  if (states_.size() == 1) setCurrentState(1);
  return added;
}

void KP_ClipTimeline::dispose() noexcept {
  disposed_ = true;
  ++use_;
}

void KP_ClipTimeline::setStepRate(double stepsPerSecond) noexcept {
  stepRate_ = stepsPerSecond;
  updateDuration();
}

void KP_ClipTimeline::updateDuration() noexcept {
  if (!std::isnan(stepRate_)) frameDuration_ = fps_ / stepRate_;
}

std::uint32_t KP_ClipTimeline::clamp(std::uint32_t frame) const noexcept {
  if (frame > totalFrames_) return totalFrames_;
  return frame > 0 ? frame : 1;
}

void KP_ClipTimeline::show(std::uint32_t frame) {
  if (totalFrames_ == 0) return;  // no state yet: nothing to show
  currentFrame_ = frame;
  display_.redrawFrame();
}

bool KP_ClipTimeline::runAction() {
  KP_ClipState* current = state();
  if (!current) return true;
  const std::size_t slot = currentFrame_ - 1;
  if (slot >= current->actions().size() || !current->actions()[slot]) return true;

  // Held outside its slot, so the action may replace itself or drop the clip's states.
  struct Running {
    KP_ClipTimeline& timeline;
    KP_ClipState& state;
    std::size_t slot;
    std::uint64_t use;
    FrameAction action;
    ~Running() {
      // Only reset drops states, and it changes use_, so an equal count proves that the state
      // reference is still valid.
      if (timeline.use_ != use) return;  // the states it came from may be gone
      FrameAction& home = state.actions()[slot];
      if (!home) home = std::move(action);
    }
  } running{*this, *current, slot, use_, std::move(current->actions()[slot])};
  // Emptied explicitly, so that a filled slot after the call means the action stored a
  // replacement, which the destructor then keeps.
  current->actions()[slot] = nullptr;
  running.action();
  return use_ == running.use && !disposed_ && !stopped;
}

void KP_ClipTimeline::step() {
  // At 30 fps and 60 steps a second the duration is 0.5: after arrive the accumulator goes 0, 0.5,
  // 1, and the third step advances and leaves 0.5 again.
  if (frameTime_ >= 1 && !stopped && totalFrames_ > 0) {
    if (!runAction()) return;
    // With five frames, forward play goes from 5 to 5 % 5 + 1 = 1, and reverse play from 1 to 5.
    if (reverse)
      show(currentFrame_ == 1 ? totalFrames_ : currentFrame_ - 1);
    else
      show(currentFrame_ % totalFrames_ + 1);
  }
  frameTime_ = std::fmod(frameTime_, 1.0) + frameDuration_;
}

void KP_ClipTimeline::gotoAndStop(std::uint32_t frame) {
  show(clamp(frame));
  stopped = true;
}

void KP_ClipTimeline::gotoAndPlay(std::uint32_t frame) {
  show(clamp(frame));
  stopped = false;
}

void KP_ClipTimeline::nextFrame() {
  if (currentFrame_ < totalFrames_)
    show(currentFrame_ + 1);
  else if (repeat && totalFrames_ > 0)
    show(1);
}

void KP_ClipTimeline::prevFrame() {
  if (currentFrame_ > 1)
    show(currentFrame_ - 1);
  else if (repeat && totalFrames_ > 0)
    show(totalFrames_);
}

void KP_ClipTimeline::addFrameAction(std::uint32_t frame, FrameAction callback) {
  if (KP_ClipState* current = state()) current->addFrameAction(frame, std::move(callback));
}

void KP_ClipTimeline::setFps(double value) {
  fps_ = value;
  if (KP_ClipState* current = state()) current->setFps(value);
  updateDuration();
}

void KP_ClipTimeline::setTotalFrames(std::uint32_t value) noexcept {
  totalFrames_ = value;
  if (currentFrame_ > totalFrames_) currentFrame_ = totalFrames_ > 0 ? totalFrames_ : 1;
}

void KP_ClipTimeline::setCurrentFrame(std::uint32_t value) { show(clamp(value)); }

void KP_ClipTimeline::setCurrentState(std::uint32_t value) {
  if (value < 1 || value > states_.size()) return;
  KP_ClipState& next = *states_[value - 1];
  fps_ = next.fps();
  updateDuration();
  // The state and its frame total are set before show, because the redraw it triggers reads the
  // new state.
  currentState_ = value;
  totalFrames_ = next.totalFrames();
  show(1);
}
