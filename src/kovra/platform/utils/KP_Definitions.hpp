#pragma once
#include <string_view>

#include "kovra/platform/utils/KP_Definition.hpp"

// The registry of classes by short class name (the qualified name after its last "::"), filled
// while the game is built and never cleared. Level files name object and background classes by
// short name; two classes of one short name in different packages share one entry.
class KP_Definitions {
 public:
  KP_Definitions() = delete;

  // Files the class under its short name; a later class of the same short name replaces it.
  static void registerDefinition(const KP_Definition& definition);
  template <class T>
  static void registerDefinition() {
    registerDefinition(KP_Definition::of<T>());
  }
  // An art class: found by name, drawn by a sprite view.
  static void registerDefinition(const rt::ClassInfo& artClass) {
    registerDefinition(KP_Definition(artClass));
  }

  // The class filed under `name`. Throws KP_Error
  // "Class with name \"<name>\" is not registered." for any other name.
  // The entry lives for the run; a later registration of the name changes it in place.
  static const KP_Definition& getDefinition(std::string_view name);
};
