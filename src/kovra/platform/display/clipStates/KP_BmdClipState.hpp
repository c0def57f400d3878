#pragma once
#include <memory>

#include "kovra/platform/display/clipStates/KP_ClipState.hpp"
#include "kovra/platform/render/KP_Asset.hpp"

// A state of the display-list frame clip: the bitmap frames of an asset, in frame order. The
// list is the asset's own, shared.
class KP_BmdClipState : public KP_ClipState {
 public:
  explicit KP_BmdClipState(std::shared_ptr<const KP_BmdFrames> stateFrames, double fps = 60)
      : KP_ClipState(stateFrames ? static_cast<std::uint32_t>(stateFrames->size()) : 0, fps),
        frames(std::move(stateFrames)) {}

  const std::shared_ptr<const KP_BmdFrames> frames;
};
