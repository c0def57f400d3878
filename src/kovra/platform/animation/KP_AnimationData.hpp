#pragma once
#include <memory>
#include <vector>

#include "kovra/platform/animation/KP_BoneRecord.hpp"
#include "kovra/platform/display/clipStates/KP_KovraClipState.hpp"

// One bone animation: its bones in bone order and its states (state n is entry n - 1). Every
// frame of every state poses the same bones, pose j for bone j. Never changed once registered;
// all bone clips of one animation share it.
class KP_AnimationData {
 public:
  std::vector<KP_BoneRecord> bones;
  std::vector<std::unique_ptr<KP_KovraClipState>> states;
};
