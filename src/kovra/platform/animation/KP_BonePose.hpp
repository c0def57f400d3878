#pragma once

// One bone in one frame, in the coordinates of the animation's origin.
struct KP_BonePose {
  double x = 0;
  double y = 0;
  double rotation = 0;  // radians
  double scaleX = 1;
  double scaleY = 1;

  friend bool operator==(const KP_BonePose&, const KP_BonePose&) = default;
};
