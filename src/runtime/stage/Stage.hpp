#pragma once
#include <string>

#include "runtime/lang/EventDispatcher.hpp"
#include "runtime/stage/Device.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace rt {

// The runtime stage: its size and settings, its frame source and its events (keys, activate,
// deactivate, resize). The window drives it; headless runs use it without a window.
class Stage : public EventDispatcher {
  KOVRA_CLASS("flash.display::Stage", EventDispatcher)
 public:
  // Plain events the window sends; keys come as KeyboardEvent.
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* RESIZE = "resize";

  explicit Stage(FrameHub& frames = FrameHub::main()) : frames_(frames) {}

  FrameHub& frames() noexcept { return frames_; }
  const Device& device() const noexcept { return Device::current(); }

  int stageWidth() const noexcept { return width_; }
  int stageHeight() const noexcept { return height_; }
  // Sends RESIZE when the size changes; the window follows it.
  void setStageSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width, height_ = height;
    dispatchEvent(Event(RESIZE));
  }
  int fullScreenWidth() const noexcept { return device().fullScreenWidth; }
  int fullScreenHeight() const noexcept { return device().fullScreenHeight; }

  // "low", "medium", "high", "best".
  const std::string& quality() const noexcept { return quality_; }
  void setQuality(std::string quality) { quality_ = std::move(quality); }
  double frameRate() const noexcept { return FrameHub::kFrameRate; }

 private:
  FrameHub& frames_;
  int width_ = 960;
  int height_ = 640;
  std::string quality_ = "high";
};

}  // namespace rt
