#pragma once
#include "runtime/display/DisplayObject.hpp"

namespace rt {

// A display object that can be the target of a pointer hit (containers and text fields).
// Shapes and bitmaps are not: a hit on them goes to the nearest interactive ancestor.
class InteractiveObject : public DisplayObject {
  KOVRA_CLASS("flash.display::InteractiveObject", DisplayObject)
 public:
  // False: the object is never a hit target; a hit on its content goes to its parent.
  bool mouseEnabled() const noexcept { return mouseEnabled_; }
  void setMouseEnabled(bool value) noexcept { mouseEnabled_ = value; }

 private:
  bool mouseEnabled_ = true;
};

}  // namespace rt
