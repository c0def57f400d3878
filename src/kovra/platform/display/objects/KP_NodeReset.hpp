#pragma once
#include "runtime/display/DisplayObject.hpp"
#include "runtime/gpu/Node.hpp"
#include "runtime/lang/FreeList.hpp"

// Puts a pooled node back into the state of a new one: untransformed, opaque, visible,
// touchable, unnamed, without filter or listeners.
class KP_NodeReset {
 public:
  KP_NodeReset() = delete;
  static void gpu(rt::gpu::Node& node);
  static void bmd(rt::DisplayObject& object);

  // Returns a disposed GPU node to its free list and resets it there, while its memory is still
  // in the cache: taken again in the next level, it is cold. A node the list does not take (made
  // elsewhere, or returned already) is left as it is. Whether it was reset.
  template <class T>
  static bool returnGpu(rt::FreeList<T>& list, T& node) {
    if (node.inFreeList()) return false;
    list.push(&node);
    if (!node.inFreeList()) return false;
    gpu(node);
    return true;
  }
};
