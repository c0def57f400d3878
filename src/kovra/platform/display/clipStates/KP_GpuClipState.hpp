#pragma once
#include <memory>
#include <vector>

#include "kovra/platform/display/clipStates/KP_ClipState.hpp"
#include "runtime/gpu/Texture.hpp"

// A state of the GPU frame clip: the textures of its frames, in frame order.
class KP_GpuClipState : public KP_ClipState {
 public:
  using Textures = std::vector<std::shared_ptr<rt::gpu::Texture>>;

  explicit KP_GpuClipState(Textures stateTextures, double fps = 60)
      : KP_ClipState(static_cast<std::uint32_t>(stateTextures.size()), fps),
        textures(std::move(stateTextures)) {}

  const Textures textures;
};
