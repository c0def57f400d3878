#pragma once
#include <string_view>

namespace rt {

// Run-time class information: qualified name ("package.path::ClassName") and the direct superclass.
class ClassInfo {
 public:
  constexpr ClassInfo(std::string_view qualifiedName, const ClassInfo* superclass) noexcept
      : qualifiedName_(qualifiedName), superclass_(superclass), shortName_(cut(qualifiedName)) {}

  constexpr std::string_view qualifiedName() const noexcept { return qualifiedName_; }
  // Everything after the last "::"; a class outside any package keeps its whole name.
  constexpr std::string_view shortName() const noexcept { return shortName_; }
  constexpr const ClassInfo* superclass() const noexcept { return superclass_; }

  // True when this class is `other` or derives from it.
  constexpr bool isA(const ClassInfo& other) const noexcept {
    for (const ClassInfo* c = this; c; c = c->superclass_)
      if (c == &other) return true;
    return false;
  }

 private:
  static constexpr std::string_view cut(std::string_view name) noexcept {
    auto at = name.rfind("::");
    return at == std::string_view::npos ? name : name.substr(at + 2);
  }

  std::string_view qualifiedName_;
  const ClassInfo* superclass_;
  std::string_view shortName_;
};

}  // namespace rt

// Declares a class's run-time class information once. Put it first in the class body;
// it leaves the access at `public`.
//   class KP_Point : public rt::Object { KOVRA_CLASS("kovra.platform.data::KP_Point", rt::Object) ... };
#define KOVRA_CLASS(QualifiedName, Superclass)                                        \
 public:                                                                              \
  static const ::rt::ClassInfo& staticClassInfo() noexcept {                          \
    static const ::rt::ClassInfo info{QualifiedName, &Superclass::staticClassInfo()}; \
    return info;                                                                      \
  }                                                                                   \
  const ::rt::ClassInfo& classInfo() const noexcept override { return staticClassInfo(); }
