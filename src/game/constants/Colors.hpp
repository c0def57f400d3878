#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The colours of keys, doors, buttons and enemies. A colour shows as the clip frame of its
// place in VECTOR plus 1; a name that is none of these counts as ORANGE.
struct Colors {
  static constexpr std::string_view ORANGE = "Orange";
  static constexpr std::string_view RED = "Red";
  static constexpr std::string_view GREEN = "Green";
  static constexpr std::string_view YELLOW = "Yellow";
  static constexpr std::string_view PURPLE = "Purple";
  static constexpr std::string_view BLUE = "Blue";
  static constexpr std::array<std::string_view, 6> VECTOR{ORANGE, RED, GREEN, YELLOW, PURPLE, BLUE};
  static constexpr std::array<std::string_view, 5> SHORT_VECTOR{ORANGE, RED, GREEN, YELLOW, PURPLE};

  // 1 for Orange ... 6 for Blue, 1 for any other name.
  static constexpr std::int32_t indexOf(std::string_view name) noexcept {
    for (std::size_t i = 0; i < VECTOR.size(); ++i)
      if (VECTOR[i] == name) return static_cast<std::int32_t>(i + 1);
    return 1;
  }
};
