#pragma once

namespace rt {

// One mouse or finger change, in pixels of the window's drawing surface. The mouse is pointer
// 0 and counts only while its left button is held; fingers get 1, 2, ... while they touch.
struct PointerInput {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  int id = 0;
  double x = 0;
  double y = 0;
};

}  // namespace rt
