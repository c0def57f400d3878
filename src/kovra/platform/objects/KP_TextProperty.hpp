#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/lang/Object.hpp"

// A text property by name, for level variables of type "string". Numeric and Boolean
// properties live in the class's rt::PropertyTable; text ones here, in a table chained to the
// base class's the same way.
struct KP_TextProperty {
  std::string_view name;
  std::string (*get)(const rt::Object&);
  void (*set)(rt::Object&, std::string_view);
};

class KP_TextPropertyTable {
 public:
  KP_TextPropertyTable(const KP_TextPropertyTable* base, std::initializer_list<KP_TextProperty> own)
      : base_(base), own_(own) {}
  const KP_TextProperty* find(std::string_view name) const noexcept {
    for (const KP_TextPropertyTable* t = this; t; t = t->base_)
      for (const auto& p : t->own_)
        if (p.name == name) return &p;
    return nullptr;
  }

 private:
  const KP_TextPropertyTable* base_;
  std::vector<KP_TextProperty> own_;
};

// Builds a text property from two captureless lambdas on the concrete class:
//   textProperty<Door>("orient", [](const Door& d) { return d.orient(); },
//                      [](Door& d, std::string_view v) { d.setOrient(v); })
template <class T, class Getter, class Setter>
KP_TextProperty textProperty(std::string_view name, Getter, Setter) {
  return KP_TextProperty{
      name,
      [](const rt::Object& o) -> std::string { return std::string(Getter{}(static_cast<const T&>(o))); },
      [](rt::Object& o, std::string_view v) { Setter{}(static_cast<T&>(o), v); }};
}
