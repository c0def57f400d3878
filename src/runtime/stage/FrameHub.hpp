#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/stage/Clock.hpp"

namespace rt {

// Order of the per-frame handlers: higher priority first, equal priorities in the order
// they were added.
//   Tweener (10): the global tweener, registered only while it holds work.
//   Normal (0):   everything else, in the order added: the screen manager's update (added
//                 at start-up), the atlas baking (start-up only), the game's frame while a
//                 level runs, the lives timer.
struct FramePriority {
  static constexpr int Tweener = 10;
  static constexpr int Normal = 0;
};

class FrameHandle {
 public:
  FrameHandle() = default;
  // Unregisters the handler; harmless when it is already gone.
  void remove();
  bool active() const;

 private:
  friend class FrameHub;
  struct State;
  FrameHandle(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
  std::weak_ptr<State> state_;
  std::uint64_t id_ = 0;
};

// The stage's frame source: a fixed 60 Hz tick. The window drives `advance()` from the real
// clock; headless runs inject a ManualClock and call `tick()` by hand. A handler that throws
// is logged with its name and the frame goes on with the next handler.
class FrameHub {
 public:
  static constexpr double kFrameRate = 60.0;
  static constexpr double kFrameMs = 1000.0 / kFrameRate;
  static constexpr int kMaxCatchUpFrames = 5;

  FrameHub();
  FrameHub(const FrameHub&) = delete;
  FrameHub& operator=(const FrameHub&) = delete;
  ~FrameHub();

  // The process-wide hub that the stage drives and the global tweener hangs on.
  static FrameHub& main();

  FrameHandle add(std::string name, std::function<void()> handler, int priority = FramePriority::Normal);
  bool hasHandler(std::string_view name) const;
  std::size_t handlerCount() const;

  // Runs one frame. Handlers added during it wait for the next frame; handlers removed
  // during it are not called.
  void tick();
  // Runs the frames that fell due on the clock since the last call, at most
  // kMaxCatchUpFrames (a stalled process does not replay every missed frame). Returns the count.
  int advance();

  std::uint64_t frameCount() const noexcept;
  const Clock& clock() const noexcept { return *clock_; }
  // Replaces the clock (a ManualClock for tests); the accumulator starts again from it.
  void setClock(std::shared_ptr<Clock> clock);

 private:
  std::shared_ptr<FrameHandle::State> state_;
  std::shared_ptr<Clock> clock_;
  double accumulatedMs_ = 0;
  std::int64_t lastMs_ = 0;
};

}  // namespace rt
