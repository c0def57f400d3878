#pragma once

namespace rt {

// The runtime's rectangle: left = x, right = x + width, top = y, bottom = y + height; y grows down.
struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double left() const noexcept { return x; }
  double right() const noexcept { return x + width; }
  double top() const noexcept { return y; }
  double bottom() const noexcept { return y + height; }
  bool isEmpty() const noexcept { return width <= 0 || height <= 0; }
  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

}  // namespace rt
