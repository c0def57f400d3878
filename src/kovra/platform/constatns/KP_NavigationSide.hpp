/*
 * Four upper-case side names; the lower-case "left" and "right" of KP_Align do not equal them.
 */
#pragma once
#include <string_view>

class KP_NavigationSide {
 public:
  KP_NavigationSide() = delete;

  static constexpr std::string_view LEFT = "LEFT";
  static constexpr std::string_view RIGHT = "RIGHT";
  static constexpr std::string_view UP = "UP";
  static constexpr std::string_view DOWN = "DOWN";
};
