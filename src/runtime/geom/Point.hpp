#pragma once

namespace rt {

// The runtime's geometry point: two reals.
struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace rt
