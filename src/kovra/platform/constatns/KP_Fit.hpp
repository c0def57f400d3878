#pragma once
#include <string_view>

// How a native rectangle is scaled onto a screen.
class KP_Fit {
 public:
  KP_Fit() = delete;

  static constexpr std::string_view NONE = "none";
  static constexpr std::string_view FIT_BY_WIDTH = "byWidth";
  static constexpr std::string_view FIT_BY_HEIGHT = "byHeight";
  static constexpr std::string_view SHOW_ALL = "showAll";
  static constexpr std::string_view NO_BORDER = "noBorder";
};
