#pragma once
#include <string_view>

#include "runtime/lang/ClassInfo.hpp"

// The short name of the direct superclass; empty for a class without one.
inline std::string_view getSuperclassName(const rt::ClassInfo& objectClass) noexcept {
  const rt::ClassInfo* superclass = objectClass.superclass();
  return superclass ? superclass->shortName() : std::string_view{};
}
template <class T>
std::string_view getSuperclassName() noexcept {
  return getSuperclassName(T::staticClassInfo());
}
