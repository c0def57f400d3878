#pragma once
#include <cairo.h>

#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/geom/ArgbImage.hpp"
#include "runtime/stage/Stage.hpp"

namespace rt {

// The root of the display list. It draws its tree on demand into one premultiplied ARGB32
// picture of the stage's size, transparent where nothing is drawn, which the GPU stage
// draws over its scene. Objects under it are "on the stage" and get kAddedToStage.
class DisplayStage : public DisplayObjectContainer {
  KOVRA_CLASS("flash.display::DisplayStage", DisplayObjectContainer)
 public:
  explicit DisplayStage(Stage& stage);
  ~DisplayStage() override;

  Stage& runtimeStage() noexcept { return runtimeStage_; }
  double frameRate() const noexcept { return runtimeStage_.frameRate(); }

  // Draws the tree into the picture (resized to the stage first when the stage changed size)
  // and returns it. The picture stays valid until the next render().
  const ArgbImage& render();
  const ArgbImage& picture() const noexcept { return picture_; }

  // The hit target under a point of the stage: the top-most visible content under it, passed
  // up to the nearest interactive object that takes hits (see mouseEnabled and
  // mouseChildren); nullptr when nothing is under it.
  InteractiveObject* hitTest(Point stagePoint);

  // Where the pointer was last seen on the stage, told by what takes the pointer input;
  // (0, 0) until then.
  Point mousePosition() const noexcept { return mousePosition_; }
  void setMousePosition(Point stagePoint) noexcept { mousePosition_ = stagePoint; }

 private:
  struct Hit {
    bool hit = false;
    InteractiveObject* target = nullptr;
  };
  static Hit probe(DisplayObject& object, Point stagePoint);
  static Hit probeChildren(DisplayObjectContainer& container, Point stagePoint);
  void resize(int width, int height);

  Stage& runtimeStage_;
  ArgbImage picture_;
  cairo_surface_t* surface_ = nullptr;
  Point mousePosition_;
};

}  // namespace rt
