#pragma once
#include <string_view>

#include "runtime/lang/Object.hpp"

// The short class name (the qualified name after its last "::"): the framework's key for
// classes. An instance and its class give the same text.
inline std::string_view getClassName(const rt::ClassInfo& objectClass) noexcept {
  return objectClass.shortName();
}
inline std::string_view getClassName(const rt::Object& object) noexcept { return object.className(); }
template <class T>
std::string_view getClassName() noexcept {
  return getClassName(T::staticClassInfo());
}
