#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/lang/ClassInfo.hpp"
#include "runtime/lang/Property.hpp"

namespace rt {

// Root of every class that has run-time class information or properties by name.
class Object {
 public:
  virtual ~Object() = default;

  static const ClassInfo& staticClassInfo() noexcept {
    static constexpr ClassInfo info{"Object", nullptr};
    return info;
  }
  virtual const ClassInfo& classInfo() const noexcept { return staticClassInfo(); }
  std::string_view className() const noexcept { return classInfo().shortName(); }
  std::string_view qualifiedClassName() const noexcept { return classInfo().qualifiedName(); }

  // The text form used in messages: "[object ClassName]" unless a class says better.
  virtual std::string toString() const;

  // Properties by name. A class with settable properties returns its static table, chained
  // to its base class's table; names are resolved once, then read and written by reference.
  virtual const PropertyTable* propertyTable() const noexcept { return nullptr; }
  virtual std::optional<PropertyRef> resolveProperty(std::string_view name);
  double readProperty(const PropertyRef& ref) const { return ref.descriptor->get(*this, ref.slot); }
  void writeProperty(const PropertyRef& ref, double value) { ref.descriptor->set(*this, ref.slot, value); }
};

// An open record: every name exists, holding a real (0 until written). It stands in for the
// original's anonymous objects, such as the empty source behind a timeout.
class DynamicRecord : public Object {
  KOVRA_CLASS("Object", Object)
 public:
  std::optional<PropertyRef> resolveProperty(std::string_view name) override;
  double get(std::string_view name) const;
  void set(std::string_view name, double value);
  bool has(std::string_view name) const;
  double valueAt(std::size_t slot) const { return slots_[slot].value; }
  void setValueAt(std::size_t slot, double value) { slots_[slot].value = value; }
  std::string toString() const override { return "[object Object]"; }

 private:
  std::size_t slotOf(std::string_view name);
  struct Slot {
    std::string name;
    double value;
  };
  std::vector<Slot> slots_;
};

}  // namespace rt
