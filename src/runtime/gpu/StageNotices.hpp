#pragma once
#include "runtime/gpu/Node.hpp"

namespace rt::gpu {

// Sends the stage notifications to a subtree, parents first. The subtree is listed before the
// first listener runs; a node destroyed meanwhile, or no longer on (for ADDED_TO_STAGE) or
// already off (for REMOVED_FROM_STAGE) the stage when its turn comes, is passed over.
class StageNotices {
 public:
  static void added(Node& subtree);
  static void removed(Node& subtree);
};

}  // namespace rt::gpu
