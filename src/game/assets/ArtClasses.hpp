#pragma once
#include <string_view>

#include "runtime/lang/ClassInfo.hpp"

// The art classes the game's code names. An art class is a symbol of the art library, known
// by its plain name (no package), so its qualified and short names are that name. Each name
// gets one class for the life of the program, whichever art library is loaded.
class ArtClasses {
 public:
  ArtClasses() = delete;

  static const rt::ClassInfo& byName(std::string_view name);
};
