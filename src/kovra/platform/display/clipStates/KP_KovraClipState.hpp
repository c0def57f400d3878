#pragma once
#include <cstdint>
#include <vector>

#include "kovra/platform/animation/KP_BonePose.hpp"
#include "kovra/platform/display/clipStates/KP_ClipState.hpp"

// A state of a bone animation: for each of its frames one pose per bone, pose j for bone j.
// The base's fps and frame actions play no part: bone clips step one frame at a time and keep
// their frame actions themselves.
class KP_KovraClipState : public KP_ClipState {
 public:
  explicit KP_KovraClipState(std::uint32_t totalFrames, std::uint32_t firstFrame = 0)
      : KP_ClipState(totalFrames), firstFrame(firstFrame), frames(totalFrames) {}

  // The art clip's frame (from 1) that carries the state's label; 0 for a state read from XML.
  std::uint32_t firstFrame;
  // Entry f - 1 holds frame f.
  std::vector<std::vector<KP_BonePose>> frames;
};
