#pragma once
#include <memory>

#include "runtime/physics/Vec2.hpp"

class KP_GameObject;
namespace rt::physics {
class Body;
}

// What the small round collectables (coins, keys) share: their sensor and their way out.
class CollectableMotion {
 public:
  CollectableMotion() = delete;
  // A kinematic body at `at` with one circle sensor of the radius, of the collectable type.
  static std::unique_ptr<rt::physics::Body> sensorBody(rt::physics::Vec2 at, double radius);
  // Rises by 55 pixels over `time` frames and fades out after 10, then ends the object.
  static void riseAndFade(KP_GameObject& item, double time);
};
