/*
 * Names the alignments and tells which of them each axis accepts: both take the three common
 * names, the horizontal axis adds left and right, the vertical one top and bottom. The match is
 * exact, so "Left" fails both tests and "top" passes only the vertical one.
 */
#pragma once
#include <string_view>

// Alignment names.
class KP_Align {
 public:
  KP_Align() = delete;

  static constexpr std::string_view NONE = "none";
  static constexpr std::string_view ZERO = "zero";
  static constexpr std::string_view CENTER = "center";
  static constexpr std::string_view TOP = "top";
  static constexpr std::string_view BOTTOM = "bottom";
  static constexpr std::string_view LEFT = "left";
  static constexpr std::string_view RIGHT = "right";

  static constexpr bool isValidHorisontal(std::string_view value) noexcept {
    return isCommon(value) || value == LEFT || value == RIGHT;
  }
  static constexpr bool isValidVertical(std::string_view value) noexcept {
    return isCommon(value) || value == TOP || value == BOTTOM;
  }

 private:
  // The names valid on both axes.
  static constexpr bool isCommon(std::string_view value) noexcept {
    return value == NONE || value == ZERO || value == CENTER;
  }
};
