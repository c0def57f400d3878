#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/utils/KP_Definition.hpp"

class KP_Core;

// A level variable a class takes: its name and the level type ("string", "boolean", "number").
struct LevelVariable {
  std::string_view name;
  std::string_view type;
};

// A class level files may name, with the variables the loader sets on it.
struct LevelClass {
  KP_Definition definition;
  std::vector<LevelVariable> variables;
};

// The game's content as level files see it, and the check that refuses bad content before
// anything of the level is built.
class LevelContent {
 public:
  LevelContent() = delete;

  // In registration order. To add a class: one entry here, at its place in the order.
  static const std::vector<LevelClass>& levelClasses();

  // Throws KP_Error "<file>: <element>: <problem>" for a variable of a known class given with
  // the wrong type, a second hero, a level without a hero or without an exit. Unknown classes
  // and the file's form are the loader's checks. Objects in layers the core does not have are
  // not made, so they are not counted.
  static void check(std::string_view xml, const std::string& source, const KP_Core& core);
};
