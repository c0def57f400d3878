#pragma once
#include <cstdint>
#include <vector>

#include "kovra/platform/display/interfaces/KP_IMovieClip.hpp"

// A state of a clip: its frame count, its frames per second and one frame action per frame.
// A clip uses the action list of its current state as its own, so an action belongs to the
// state that was current when it was added.
class KP_ClipState {
 public:
  using FrameAction = KP_IMovieClip::FrameAction;

  // An fps that is not a positive number becomes 1.
  explicit KP_ClipState(std::uint32_t totalFrames, double fps = 60);
  KP_ClipState(const KP_ClipState&) = delete;
  KP_ClipState& operator=(const KP_ClipState&) = delete;
  virtual ~KP_ClipState() = default;

  // Stores the action for 1 <= frame <= totalFrames; any other frame is ignored.
  virtual void addFrameAction(std::uint32_t frame, FrameAction callback);

  double fps() const noexcept { return fps_; }
  // A value that is not a positive number becomes 1.
  void setFps(double value) noexcept;
  std::uint32_t totalFrames() const noexcept { return totalFrames_; }

  // Framework-internal: the actions, index = frame - 1; its length never changes.
  std::vector<FrameAction>& actions() noexcept { return actions_; }

 private:
  static double checkedFps(double value) noexcept { return value > 0 ? value : 1; }

  double fps_;
  std::uint32_t totalFrames_;
  std::vector<FrameAction> actions_;
};
