#pragma once
#include <cstdint>

#include "runtime/lang/Object.hpp"
#include "runtime/physics/Vec2.hpp"

// The physics settings of a game: gravity in pixels per second squared (y downward), solver
// iterations and the length of one step. A game's own options set them in its constructor;
// nothing changes them while the game runs.
class KP_PhysicOptions : public rt::Object {
  KOVRA_CLASS("kovra.platform.data::KP_PhysicOptions", rt::Object)
 public:
  std::int32_t gravityX;
  std::int32_t gravityY;
  std::uint32_t positionIterations;
  std::uint32_t velocityIterations;
  double deltaTime;  // seconds

  explicit KP_PhysicOptions(std::int32_t gravityX = 0, std::int32_t gravityY = 980,
                            std::uint32_t positionIterations = 10, std::uint32_t velocityIterations = 10,
                            double deltaTime = 1.0 / 60)
      : gravityX(gravityX),
        gravityY(gravityY),
        positionIterations(positionIterations),
        velocityIterations(velocityIterations),
        deltaTime(deltaTime) {}

  // A new vector each time: the space takes it by value.
  rt::physics::Vec2 gravity() const noexcept { return {double(gravityX), double(gravityY)}; }
};
