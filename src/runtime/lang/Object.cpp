/*
 * Resolves property names to references that are then read and written without another name
 * lookup. A plain object searches its class's table and may find nothing. A record gives each name
 * a slot instead, and one shared descriptor reaches them all by slot number.
 */
#include "runtime/lang/Object.hpp"

namespace rt {

std::string Object::toString() const { return "[object " + std::string(className()) + "]"; }

std::optional<PropertyRef> Object::resolveProperty(std::string_view name) {
  const PropertyTable* table = propertyTable();
  if (!table) return std::nullopt;
  const PropertyDescriptor* d = table->find(name);
  if (!d) return std::nullopt;
  return PropertyRef{d, 0};
}

namespace {
const PropertyDescriptor recordField{
    "", PropertyKind::Number,
    [](const Object& o, std::size_t slot) -> double {
      return static_cast<const DynamicRecord&>(o).valueAt(slot);
    },
    [](Object& o, std::size_t slot, double v) { static_cast<DynamicRecord&>(o).setValueAt(slot, v); }};
}  // namespace

// Never empty: resolving an unknown name adds it with value 0, so has() is true for it afterwards.
std::optional<PropertyRef> DynamicRecord::resolveProperty(std::string_view name) {
  return PropertyRef{&recordField, slotOf(name)};
}

// Slots are only appended, never removed or reordered, so an index held in a PropertyRef stays
// valid as the record grows.
std::size_t DynamicRecord::slotOf(std::string_view name) {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return i;
  slots_.push_back({std::string(name), 0.0});
  return slots_.size() - 1;
}

double DynamicRecord::get(std::string_view name) const {
  for (const auto& s : slots_)
    if (s.name == name) return s.value;
  return 0.0;
}

void DynamicRecord::set(std::string_view name, double value) { slots_[slotOf(name)].value = value; }

bool DynamicRecord::has(std::string_view name) const {
  for (const auto& s : slots_)
    if (s.name == name) return true;
  return false;
}

}  // namespace rt
