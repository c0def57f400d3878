#pragma once
#include <cstdint>

namespace rt {

// The first byte of every value ObjectOutput writes.
struct ValueTag {
  static constexpr std::uint8_t Null = 0;
  static constexpr std::uint8_t False = 1;
  static constexpr std::uint8_t True = 2;
  static constexpr std::uint8_t Number = 3;
  static constexpr std::uint8_t Text = 4;
  static constexpr std::uint8_t List = 5;
  static constexpr std::uint8_t Record = 6;
  static constexpr std::uint8_t Object = 7;
};

}  // namespace rt
