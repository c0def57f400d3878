#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/lang/Object.hpp"

// An open bag of named values (a text, a Boolean or a number): any name can be written and read.
class KP_SettingsBag : public rt::Object {
  KOVRA_CLASS("kovra.platform.map::KP_SettingsBag", rt::Object)
 public:
  using Value = std::variant<std::string, bool, double>;

  void set(std::string_view name, Value value) {
    values_.insert_or_assign(std::string(name), std::move(value));
  }
  // The value written under `name`, or nullptr when none was.
  const Value* get(std::string_view name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
  }
  bool has(std::string_view name) const { return values_.find(name) != values_.end(); }
  void clear() noexcept { values_.clear(); }
  const std::map<std::string, Value, std::less<>>& values() const noexcept { return values_; }

 private:
  std::map<std::string, Value, std::less<>> values_;
};
