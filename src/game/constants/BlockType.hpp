#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The kinds of block supplies. A kind's index is its place in TYPES_ARRAY plus 1.
struct BlockType {
  static constexpr std::string_view BASIC = "Basic";
  static constexpr std::string_view TIMEOUT = "Timeout";
  static constexpr std::string_view REPLACING = "Replacing";
  static constexpr std::string_view MOVING = "Moving";
  static constexpr std::string_view DOUBLE_MOVING = "DoubleMoving";
  static constexpr std::string_view SPIKES = "Spikes";
  static constexpr std::string_view MINE = "Mine";
  static constexpr std::string_view BOMB = "Bomb";
  static constexpr std::string_view SPRING = "Spring";
  static constexpr std::string_view FAN = "Fan";
  static constexpr std::string_view BOX = "Box";
  static constexpr std::string_view STONE = "Stone";
  static constexpr std::array<std::string_view, 12> TYPES_ARRAY{
      BASIC, TIMEOUT, REPLACING, MOVING, DOUBLE_MOVING, SPIKES, MINE, BOMB, SPRING, FAN, BOX, STONE};

  // 1-based place of the name in TYPES_ARRAY; 1 for a name that is not there.
  static constexpr std::int32_t getIndex(std::string_view type) noexcept {
    for (std::size_t i = 0; i < TYPES_ARRAY.size(); ++i)
      if (TYPES_ARRAY[i] == type) return static_cast<std::int32_t>(i + 1);
    return 1;
  }
};
