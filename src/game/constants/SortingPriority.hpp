#pragma once
#include <cstdint>

// Drawing order inside the sorted layer: a higher value is drawn in front.
struct SortingPriority {
  static constexpr std::uint32_t GEAR_FRONT = 3;
  static constexpr std::uint32_t ENEMIES = 2;
  static constexpr std::uint32_t HERO = 1;
  static constexpr std::uint32_t GEAR_BACK = 0;
};
