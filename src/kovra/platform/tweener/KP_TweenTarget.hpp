#pragma once

// What a tween's source does when a tween told to hide or to remove it stops. Views implement
// it: hiding sets `visible` to false, removing takes the view out of its container without
// disposing it. Sources that are neither (a record, the music player) need not implement it.
class KP_TweenTarget {
 public:
  virtual void hideByTween() = 0;
  virtual void removeByTween() = 0;

 protected:
  ~KP_TweenTarget() = default;
};
