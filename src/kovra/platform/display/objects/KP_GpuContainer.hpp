#pragma once
#include "runtime/gpu/Container.hpp"
#include "runtime/lang/FreeList.hpp"

// The GPU node of every container view and the base of the GPU tile views: the scene graph's
// container node, handed out from a class-wide free list so that no node is ever freed while
// the program runs (a stale pointer reaches a reset node, never freed memory).
class KP_GpuContainer : public rt::gpu::Container, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.display.objects::KP_GpuContainer", rt::gpu::Container)
 public:
  KP_GpuContainer() = default;

  static rt::FreeList<KP_GpuContainer>& pool();
  // A node from the free list in the state of a new one, or a new node the list owns.
  static KP_GpuContainer* take();
  // Disposes the node (its children are released, it leaves its parent) and returns it to
  // the free list in the state of a new one; a node the list did not make is only disposed.
  void release();
};
