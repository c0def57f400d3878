#pragma once
#include <string>
#include <vector>

// The sound-effect classes, registered with the sound player once, in this order; those that
// nothing plays are registered all the same.
class Sounds {
 public:
  Sounds() = delete;

  static const std::vector<std::string> ARRAY;
};
