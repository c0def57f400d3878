#pragma once
#include <optional>
#include <string>

#include "runtime/geom/Point.hpp"

// The line a·x + b·y + c = 0, with the two points it was made from (none for a line set by hand).
struct KP_Line {
  double a = 1;
  double b = 1;
  double c = 1;
  std::optional<rt::Point> p1;
  std::optional<rt::Point> p2;

  // "[a, b, c]"
  std::string toString() const;
};
