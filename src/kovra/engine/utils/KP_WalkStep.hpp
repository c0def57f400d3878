#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One recorded frame of a walk: the pointer position as recorded, whether the player clicked,
// and the keys that went down and up in that frame, in recorded order (none: empty optional).
struct KP_WalkStep {
  std::string x;
  std::string y;
  bool click = false;
  bool release = false;
  std::optional<std::vector<std::uint32_t>> keysDown;
  std::optional<std::vector<std::uint32_t>> keysUp;

  friend bool operator==(const KP_WalkStep&, const KP_WalkStep&) = default;
};
