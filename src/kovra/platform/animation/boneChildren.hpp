#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "runtime/art/ArtClip.hpp"

namespace kovra {

// The class of unnamed art clips, which are never bones.
inline constexpr std::string_view PLAIN_CLIP_CLASS = "MovieClip";

// The bones of an art clip on the frame it shows, top of the stacking order first: its child
// clips but for unnamed ones.
inline std::vector<const rt::ArtClip*> boneChildren(const rt::ArtClip& clip) {
  std::vector<const rt::ArtClip*> bones;
  for (std::size_t i = clip.numChildren(); i-- > 0;) {
    const auto* child = dynamic_cast<const rt::ArtClip*>(&clip.getChildAt(i));
    if (child && child->className() != PLAIN_CLIP_CLASS) bones.push_back(child);
  }
  return bones;
}

}  // namespace kovra
