/*
 * Gives checked access to the one kind a StoreValue holds, without converting between kinds, and
 * compares two values.
 */
#include "runtime/storage/StoreValue.hpp"

#include "runtime/lang/Error.hpp"
#include "runtime/storage/ObjectOutput.hpp"

namespace rt {
namespace {

template <class T, class Variant>
T& as(Variant& data, const char* kind) {
  // T may be const while the variant holds the plain type, so the const is stripped for the
  // lookup.
  if (auto* value = std::get_if<std::remove_const_t<T>>(&data)) return *value;
  throw Error(std::string("StoreValue: not a ") + kind);
}

}  // namespace

bool StoreValue::asBool() const { return as<const bool>(data_, "boolean"); }
double StoreValue::asNumber() const { return as<const double>(data_, "number"); }
const std::string& StoreValue::asText() const { return as<const std::string>(data_, "text"); }
const StoreValue::List& StoreValue::asList() const { return as<const List>(data_, "list"); }
StoreValue::List& StoreValue::asList() { return as<List>(data_, "list"); }
const StoreValue::Record& StoreValue::asRecord() const { return as<const Record>(data_, "record"); }
StoreValue::Record& StoreValue::asRecord() { return as<Record>(data_, "record"); }
const StoreValue::ObjectPtr& StoreValue::asObject() const { return as<const ObjectPtr>(data_, "object"); }

bool StoreValue::operator==(const StoreValue& other) const {
  // Shared pointers would compare by address. Objects inside lists and records come through here
  // too, as the containers compare their elements with this operator.
  if (isObject() && other.isObject()) return encodeValue(*this) == encodeValue(other);
  return data_ == other.data_;
}

}  // namespace rt
