#pragma once
#include <string>
#include <string_view>

// A pair of real sizes.
class KP_Size {
 public:
  // The size names the menu buttons accept.
  static constexpr std::string_view LARGE = "large";
  static constexpr std::string_view MEDIUM = "medium";
  static constexpr std::string_view SMALL = "small";

  double width = 0;
  double height = 0;

  constexpr KP_Size(double width = 0, double height = 0) noexcept : width(width), height(height) {}

  constexpr KP_Size clone() const noexcept { return *this; }
  // "width:w, height:h", the reals in their shortest form.
  std::string toString() const;
};
