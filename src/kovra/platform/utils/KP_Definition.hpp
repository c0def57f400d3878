#pragma once
#include <memory>
#include <string_view>
#include <type_traits>

#include "runtime/lang/Object.hpp"

// A class as the class registry holds it: its class information and, for a class that can be
// made by name, a factory that constructs it without arguments. Art classes (symbols of the art
// library) have no factory: they are drawn, not constructed. The class information must outlive
// the registry (static class information and the art library both live for the whole run).
class KP_Definition {
 public:
  // A plain function: every object of every level is made through it.
  using Factory = std::unique_ptr<rt::Object> (*)();

  explicit KP_Definition(const rt::ClassInfo& classInfo, Factory factory = nullptr)
      : classInfo_(&classInfo), factory_(factory) {}

  // The definition of a framework or game class; default-constructible classes get a factory.
  template <class T>
  static KP_Definition of() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      return KP_Definition(T::staticClassInfo(), [] { return std::unique_ptr<rt::Object>(new T()); });
    } else {
      return KP_Definition(T::staticClassInfo());
    }
  }

  const rt::ClassInfo& classInfo() const noexcept { return *classInfo_; }
  std::string_view qualifiedName() const noexcept { return classInfo_->qualifiedName(); }
  std::string_view shortName() const noexcept { return classInfo_->shortName(); }
  bool constructible() const noexcept { return factory_ != nullptr; }

  // A new instance; throws KP_Error for a class without a factory.
  std::unique_ptr<rt::Object> construct() const;

 private:
  const rt::ClassInfo* classInfo_;
  Factory factory_ = nullptr;
};
