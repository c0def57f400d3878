#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/storage/Externalizable.hpp"

namespace rt {

// The registry of externalizable classes by alias, used when the store reads an object back.
class ClassAliases {
 public:
  using Factory = std::function<std::shared_ptr<Externalizable>()>;

  ClassAliases() = delete;
  // Replaces any earlier class of that alias.
  static void registerClassAlias(std::string alias, Factory factory);
  // A new instance, or nullptr for an alias nobody registered.
  static std::shared_ptr<Externalizable> make(std::string_view alias);
};

}  // namespace rt
