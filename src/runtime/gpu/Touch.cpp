/*
 * Converts a touch's positions into a node's coordinates and tests whether its target lies within
 * a given node.
 */
#include "runtime/gpu/Touch.hpp"

#include "runtime/gpu/Container.hpp"

namespace rt::gpu {

Point Touch::getLocation(const Node* space) const { return space ? space->globalToLocal(global_) : global_; }

Point Touch::getPreviousLocation(const Node* space) const {
  return space ? space->globalToLocal(previous_) : previous_;
}

bool Touch::isTouching(const Node* node) const noexcept {
  // A destroyed or missing target is null, so the result is false.
  for (const Node* n = target(); n; n = n->parent())
    if (n == node) return true;
  return false;
}

}  // namespace rt::gpu
