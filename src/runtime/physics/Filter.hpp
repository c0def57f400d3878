#pragma once
#include <cstdint>

namespace rt::physics {

// Which shapes meet, one group and mask per kind of contact. Two shapes meet in a contact of
// a kind when each one's group shares a bit with the other's mask for that kind.
struct Filter {
  std::int32_t collisionGroup = 1;
  std::int32_t collisionMask = -1;
  std::int32_t sensorGroup = 1;
  std::int32_t sensorMask = -1;
  std::int32_t fluidGroup = 1;
  std::int32_t fluidMask = -1;

  friend bool operator==(const Filter&, const Filter&) = default;
};

}  // namespace rt::physics
