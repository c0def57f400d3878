#pragma once
#include <vector>

#include "runtime/geom/Point.hpp"
#include "runtime/gpu/Touch.hpp"

namespace rt::gpu {

class GpuStage;

// Turns pointer changes into touches on the stage's nodes. A touch is hit-tested once, when it
// begins (through every transform, skipping invisible and untouchable subtrees, touch groups
// standing for their descendants), and keeps that target until it ends, wherever it moves.
// Each change sends one TouchEvent right away (see TouchEvent).
class TouchProcessor {
 public:
  explicit TouchProcessor(GpuStage& stage) : stage_(stage) {}

  // Positions in stage coordinates. A second began for a live id, and moved or ended for an id
  // that is not down, are ignored, and so is a move to where the touch already is.
  void began(int id, Point global);
  void moved(int id, Point global);
  void ended(int id, Point global);
  // Ends every touch (the window lost its pointer, the app was deactivated).
  void cancelAll();

  const std::vector<Touch>& touches() const noexcept { return touches_; }

 private:
  Touch* find(int id);
  void markOthersStationary(int changedId);
  void dispatch();
  void dropEnded();

  GpuStage& stage_;
  std::vector<Touch> touches_;
};

}  // namespace rt::gpu
