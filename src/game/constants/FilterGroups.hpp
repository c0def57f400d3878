#pragma once
#include <cstdint>

// Physics filter bits of the gameplay's shapes.
struct FilterGroups {
  // Ragdoll parts: they meet everything but each other.
  static constexpr std::int32_t RAGDOLL_GROUP = 2;
  static constexpr std::int32_t RAGDOLL_MASK = -3;
  // The probing sensors (block cursor, explosions), which a button's sensor leaves out.
  static constexpr std::int32_t PROBE_SENSOR_GROUP = 16;
  static constexpr std::int32_t WITHOUT_PROBES_MASK = -17;
};
