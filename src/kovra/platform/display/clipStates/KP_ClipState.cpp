/*
 * Keeps a clip state's positive frame rate and one action slot per frame.
 */
#include "kovra/platform/display/clipStates/KP_ClipState.hpp"

#include <utility>

KP_ClipState::KP_ClipState(std::uint32_t totalFrames, double fps)
    : fps_(checkedFps(fps)), totalFrames_(totalFrames), actions_(totalFrames) {}

void KP_ClipState::addFrameAction(std::uint32_t frame, FrameAction callback) {
  // Frame 0 would wrap the unsigned index below, far past the last slot.
  if (frame < 1 || frame > totalFrames_) return;
  actions_[frame - 1] = std::move(callback);
}

void KP_ClipState::setFps(double value) noexcept { fps_ = checkedFps(value); }
