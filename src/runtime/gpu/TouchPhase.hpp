#pragma once

namespace rt::gpu {

// began: the finger went down (or the mouse button); moved: it moved; stationary: it rests
// while another touch changed; ended: it was lifted.
enum class TouchPhase { Began, Moved, Stationary, Ended };

// "began", "moved", "stationary", "ended".
constexpr const char* touchPhaseName(TouchPhase phase) noexcept {
  switch (phase) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
  }
  return "";
}

}  // namespace rt::gpu
