/*
 * Recycles container nodes through one free list: release disposes a node first and clears its
 * touch group only once returnGpu reports that the list took it.
 */
#include "kovra/platform/display/objects/KP_GpuContainer.hpp"

#include "kovra/platform/display/objects/KP_NodeReset.hpp"
#include "runtime/lang/NoDestroy.hpp"

rt::FreeList<KP_GpuContainer>& KP_GpuContainer::pool() {
  static rt::NoDestroy<rt::FreeList<KP_GpuContainer>> list;
  return *list;
}

KP_GpuContainer* KP_GpuContainer::take() {
  KP_GpuContainer* node = pool().pop();
  if (!node) return pool().make();
  return node;
}

void KP_GpuContainer::release() {
  dispose();
  if (KP_NodeReset::returnGpu(pool(), *this)) setTouchGroup(false);
}
