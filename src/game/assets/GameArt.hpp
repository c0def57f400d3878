#pragma once
#include <string_view>

#include "runtime/lang/ClassInfo.hpp"

// Art classes by name, as the application's class domain knows them (the art library's
// symbols); a KP_Error naming the art when the domain lacks it.
class GameArt {
 public:
  GameArt() = delete;
  static const rt::ClassInfo& classOf(std::string_view artName);
};
