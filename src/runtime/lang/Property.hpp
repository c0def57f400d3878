#pragma once
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace rt {

class Object;

enum class PropertyKind {
  Number,   // a real
  Integer,  // a 32-bit integer; a real written to it is truncated and wrapped
  Boolean,  // read as 1 or 0; any non-zero real written is true
};

// One property of a class: its name, kind and accessors. `slot` lets one descriptor serve
// many names (an open record's fields); table properties ignore it.
struct PropertyDescriptor {
  std::string_view name;
  PropertyKind kind;
  double (*get)(const Object&, std::size_t slot);
  void (*set)(Object&, std::size_t slot, double value);
};

struct PropertyRef {
  const PropertyDescriptor* descriptor = nullptr;
  std::size_t slot = 0;
  PropertyKind kind() const noexcept { return descriptor->kind; }
  std::string_view name() const noexcept { return descriptor->name; }
};

// A class's properties, chained to its base class's table. Lookups happen when a tween is
// made or a level is read, never per frame.
class PropertyTable {
 public:
  PropertyTable(const PropertyTable* base, std::initializer_list<PropertyDescriptor> own)
      : base_(base), own_(own) {}
  const PropertyDescriptor* find(std::string_view name) const noexcept {
    for (const PropertyTable* t = this; t; t = t->base_)
      for (const auto& d : t->own_)
        if (d.name == name) return &d;
    return nullptr;
  }

 private:
  const PropertyTable* base_;
  std::vector<PropertyDescriptor> own_;
};

// Builds a descriptor from two captureless lambdas on the concrete class:
//   rt::property<KP_View>("alpha", rt::PropertyKind::Number,
//       [](const KP_View& v) { return v.alpha(); }, [](KP_View& v, double a) { v.setAlpha(a); })
// The table is reached through the object's own virtual propertyTable(), so the cast is exact.
template <class T, class Getter, class Setter>
PropertyDescriptor property(std::string_view name, PropertyKind kind, Getter, Setter) {
  return PropertyDescriptor{name, kind,
                            [](const Object& o, std::size_t) -> double {
                              return static_cast<double>(Getter{}(static_cast<const T&>(o)));
                            },
                            [](Object& o, std::size_t, double v) { Setter{}(static_cast<T&>(o), v); }};
}

}  // namespace rt
