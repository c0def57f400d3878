#pragma once
#include "runtime/display/DisplayObject.hpp"
#include "runtime/gpu/Node.hpp"

// Puts a pooled node back into the state of a new one when it is handed out again:
// untransformed, opaque, visible, touchable, unnamed, without filter or listeners.
class KP_NodeReset {
 public:
  KP_NodeReset() = delete;
  static void gpu(rt::gpu::Node& node);
  static void bmd(rt::DisplayObject& object);
};
