#pragma once
#include "runtime/geom/SoundTransform.hpp"

// A source whose volume and pan a sound-mode tween animates (a playing sound channel).
class KP_SoundTransformTarget {
 public:
  virtual rt::SoundTransform soundTransform() const = 0;
  virtual void setSoundTransform(const rt::SoundTransform& transform) = 0;

 protected:
  ~KP_SoundTransformTarget() = default;
};
