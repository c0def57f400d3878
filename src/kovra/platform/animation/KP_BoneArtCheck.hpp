#pragma once
#include <string>
#include <vector>

#include "runtime/art/ArtLibrary.hpp"

// The rules bone animations put on the art library, for the art checker: a bone clip is a
// clip of the library with at least one frame label, the first on frame 1 (so that every
// frame lies in a state), and each of its bones is a picture or a clip of the library.
class KP_BoneArtCheck {
 public:
  KP_BoneArtCheck() = delete;

  // One line per finding, "bone clip <name>: <problem>"; empty when every rule holds.
  static std::vector<std::string> check(const rt::ArtLibrary& library,
                                        const std::vector<std::string>& boneClips);
};
