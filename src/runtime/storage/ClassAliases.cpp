/*
 * Keeps one program-wide map from alias to factory, which ObjectInput::readObject() uses to make
 * the object it then fills.
 */
#include "runtime/storage/ClassAliases.hpp"

#include <map>

#include "runtime/lang/NoDestroy.hpp"

namespace rt {
namespace {

std::map<std::string, ClassAliases::Factory, std::less<>>& registry() {
  // Built on first use, so registration also works from static initialisers.
  static NoDestroy<std::map<std::string, ClassAliases::Factory, std::less<>>> map;
  return *map;
}

}  // namespace

void ClassAliases::registerClassAlias(std::string alias, Factory factory) {
  registry()[std::move(alias)] = std::move(factory);
}

std::shared_ptr<Externalizable> ClassAliases::make(std::string_view alias) {
  auto found = registry().find(alias);
  // An empty factory counts as unregistered.
  if (found == registry().end() || !found->second) return nullptr;
  return found->second();
}

}  // namespace rt
