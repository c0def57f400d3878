#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace rt {

class Externalizable;

// A value the store can keep: nothing, a boolean, a number, a text, a list, a record of named
// values, or an object of a class registered under an alias (ClassAliases), which writes its own
// fields.
class StoreValue {
 public:
  using List = std::vector<StoreValue>;
  using Record = std::map<std::string, StoreValue>;
  using ObjectPtr = std::shared_ptr<Externalizable>;

  StoreValue() = default;
  StoreValue(std::nullptr_t) {}
  StoreValue(bool value) : data_(value) {}
  StoreValue(int value) : data_(static_cast<double>(value)) {}
  StoreValue(double value) : data_(value) {}
  StoreValue(const char* value) : data_(std::string(value)) {}
  StoreValue(std::string value) : data_(std::move(value)) {}
  StoreValue(List value) : data_(std::move(value)) {}
  StoreValue(Record value) : data_(std::move(value)) {}
  StoreValue(ObjectPtr value) : data_(std::move(value)) {}

  bool isNull() const noexcept { return std::holds_alternative<std::monostate>(data_); }
  bool isBool() const noexcept { return std::holds_alternative<bool>(data_); }
  bool isNumber() const noexcept { return std::holds_alternative<double>(data_); }
  bool isText() const noexcept { return std::holds_alternative<std::string>(data_); }
  bool isList() const noexcept { return std::holds_alternative<List>(data_); }
  bool isRecord() const noexcept { return std::holds_alternative<Record>(data_); }
  bool isObject() const noexcept { return std::holds_alternative<ObjectPtr>(data_); }

  // The value as that kind; an rt::Error when it is another kind.
  bool asBool() const;
  double asNumber() const;
  const std::string& asText() const;
  const List& asList() const;
  List& asList();
  const Record& asRecord() const;
  Record& asRecord();
  const ObjectPtr& asObject() const;

  // Objects compare by their written bytes, everything else by value.
  bool operator==(const StoreValue& other) const;

 private:
  std::variant<std::monostate, bool, double, std::string, List, Record, ObjectPtr> data_;
};

}  // namespace rt
