#pragma once
#include <cstdint>

// One level's entry in the saved progress.
struct KP_LevelRecord {
  bool solved = false;
  std::int32_t stars = 0;
  std::int32_t time = 0;
  std::int32_t score = 0;

  bool operator==(const KP_LevelRecord&) const = default;
};
