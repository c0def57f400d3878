#pragma once
#include <cstdint>

// Frames of the button colour clips.
struct ButtonColor {
  static constexpr std::uint32_t ORANGE = 1;
  static constexpr std::uint32_t BLUE = 2;
  static constexpr std::uint32_t CYAN = 3;
  static constexpr std::uint32_t GRAY = 4;  // the disabled look
};
