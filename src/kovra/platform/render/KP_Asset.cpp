/*
 * Empties the shared frames in place, so other list holders lose pixels.
 */
#include "kovra/platform/render/KP_Asset.hpp"

void KP_Asset::destroy() noexcept {
  if (frames)
    for (auto& frame : *frames)
      if (frame) frame->destroy();
  name.reset();
  type.reset();
  frames.reset();
  quality.reset();
}
