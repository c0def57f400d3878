#pragma once
#include "kovra/platform/data/KP_PhysicOptions.hpp"

// The game's physics: gravity (0, 980), 10 and 10 iterations, one step of 1/50 s per frame.
class PhysicOptions : public KP_PhysicOptions {
 public:
  PhysicOptions() : KP_PhysicOptions(0, 980, 10, 10, 1.0 / 50) {}
};
