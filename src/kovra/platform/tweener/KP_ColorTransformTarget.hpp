#pragma once
#include "runtime/geom/ColorTransform.hpp"

// A source whose colour transform a colour-mode tween animates (a display object).
class KP_ColorTransformTarget {
 public:
  virtual rt::ColorTransform colorTransform() const = 0;
  virtual void setColorTransform(const rt::ColorTransform& transform) = 0;

 protected:
  ~KP_ColorTransformTarget() = default;
};
