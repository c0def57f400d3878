/*
 * Writes default values through the setters of a GPU node or a display object; transform, alpha
 * and visibility are written every time, while name and filters are touched only when set.
 */
#include "kovra/platform/display/objects/KP_NodeReset.hpp"

#include <string>

void KP_NodeReset::gpu(rt::gpu::Node& node) {
  node.setX(0), node.setY(0);
  node.setPivotX(0), node.setPivotY(0);
  node.setScaleX(1), node.setScaleY(1);
  node.setRotation(0), node.setSkewX(0), node.setSkewY(0);
  node.setAlpha(1);
  node.setVisible(true);
  node.setTouchable(true);
  if (!node.name().empty()) node.setName(std::string());
  if (node.filter()) node.setFilter(std::nullopt);
  // A listener left by the last user would otherwise fire for the next one.
  node.removeAllEventListeners();
}

void KP_NodeReset::bmd(rt::DisplayObject& object) {
  object.setTransformMatrix(rt::Matrix{});
  object.setAlpha(1);
  object.setVisible(true);
  if (!object.name().empty()) object.setName(std::string());
  if (!object.filters().empty()) object.setFilters({});
  object.removeAllEventListeners();
}
