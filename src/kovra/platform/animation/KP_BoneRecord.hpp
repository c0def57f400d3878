#pragma once
#include <string>

#include "kovra/platform/animation/KP_BonePose.hpp"

// One bone of an animation: the short class name of its art, "Sprite" (art of one frame) or
// "MovieClip" (several frames), and the pose its view is first placed in.
struct KP_BoneRecord {
  std::string name;
  std::string type;
  KP_BonePose data;
};
