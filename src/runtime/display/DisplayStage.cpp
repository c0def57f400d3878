/*
 * Draws the display tree into one picture and finds which object lies under a point. The Cairo
 * surface has no pixels of its own: it writes into the picture's buffer, so the two are replaced
 * together in resize(), which render() calls when the size no longer fits. Hit testing walks the
 * children from last to first and stops at the first content hit.
 */
#include "runtime/display/DisplayStage.hpp"

#include <algorithm>

#include "runtime/display/DisplayRenderer.hpp"

namespace rt {

DisplayStage::DisplayStage(Stage& stage) : runtimeStage_(stage) { DisplayObject::stage_ = this; }

DisplayStage::~DisplayStage() {
  // The children leave a stage that is going away; they get no events from a destructor.
  for (DisplayObject* child : children()) setStageOfSubtree(*child, nullptr);
  if (surface_) cairo_surface_destroy(surface_);
}

void DisplayStage::resize(int width, int height) {
  // The old surface points into the pixel buffer that the next assignment replaces, so it has to
  // go first. For an empty picture surface_ stays null, and render() then returns that picture
  // undrawn.
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = nullptr;
  picture_ = ArgbImage(std::max(width, 0), std::max(height, 0));
  if (picture_.empty()) return;
  surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture_.pixels.data()),
                                                 CAIRO_FORMAT_ARGB32, picture_.width, picture_.height,
                                                 picture_.stride * 4);
}

const ArgbImage& DisplayStage::render() {
  int w = runtimeStage_.stageWidth(), h = runtimeStage_.stageHeight();
  if (!surface_ || w != picture_.width || h != picture_.height) resize(w, h);
  if (!surface_) return picture_;
  std::fill(picture_.pixels.begin(), picture_.pixels.end(), 0u);
  cairo_surface_mark_dirty(surface_);
  cairo_t* cr = cairo_create(surface_);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  DisplayRenderer::drawRoot(cr, *this, Matrix{});
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
  return picture_;
}

DisplayStage::Hit DisplayStage::probe(DisplayObject& object, Point stagePoint) {
  if (!object.visible()) return {};
  Hit hit;
  if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
    if (container->mouseChildren()) {
      hit = probeChildren(*container, stagePoint);
    } else {
      // The descendants take no hits of their own, but their content still counts.
      hit.hit = probeChildren(*container, stagePoint).hit;
      hit.target = nullptr;
    }
    // A hit without a target is content that nothing below took, such as a shape's. The container
    // claims it if it can, else the hit passes on to the parent still without a target.
    if (hit.hit && !hit.target && container->mouseEnabled()) hit.target = container;
    return hit;
  }
  hit.hit = object.hitContent(object.globalToLocal(stagePoint));
  if (auto* interactive = dynamic_cast<InteractiveObject*>(&object);
      hit.hit && interactive && interactive->mouseEnabled())
    hit.target = interactive;
  return hit;
}

DisplayStage::Hit DisplayStage::probeChildren(DisplayObjectContainer& container, Point stagePoint) {
  const auto& children = container.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Hit hit = probe(**it, stagePoint);
    if (hit.hit) return hit;
  }
  // The container's own content lies below its children, so it is asked last.
  return {container.hitContent(container.globalToLocal(stagePoint)), nullptr};
}

InteractiveObject* DisplayStage::hitTest(Point stagePoint) {
  Hit hit = probeChildren(*this, stagePoint);
  if (!hit.hit) return nullptr;
  return hit.target ? hit.target : (mouseEnabled() ? this : nullptr);
}

}  // namespace rt
