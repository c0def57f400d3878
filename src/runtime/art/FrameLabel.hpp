#pragma once
#include <string>

namespace rt {

// A label of an art clip's timeline: it starts at `frame` (counted from 1).
struct FrameLabel {
  std::string name;
  int frame = 1;
  friend bool operator==(const FrameLabel&, const FrameLabel&) = default;
};

}  // namespace rt
