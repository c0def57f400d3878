#pragma once
#include <functional>

#include "runtime/lang/EventDispatcher.hpp"

class KP_View;
class KP_ViewContainer;
namespace rt::gpu {
class Touch;
class TouchEvent;
}  // namespace rt::gpu

// What the on-screen controls share: one touch target named "button" (the game controller
// leaves such touches to them), and the test whether a finger slid too far off.
class TouchControl {
 public:
  TouchControl() = delete;
  // On the GPU back end: the children touchable, the container one touch group named
  // "button" that hands its touch events to `handler`. Nothing elsewhere.
  static rt::ListenerHandle makeTouchTarget(KP_ViewContainer& control,
                                            std::function<void(const rt::gpu::TouchEvent&)> handler);
  // The container's touch of the event, or null.
  static const rt::gpu::Touch* touchOn(const KP_ViewContainer& control, const rt::gpu::TouchEvent& event);
  // The point lies more than `margin` pixels outside the container's bounds on the stage.
  static bool draggedOff(const KP_ViewContainer& control, const rt::gpu::Touch& touch, double margin);
};
