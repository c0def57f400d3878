/*
 * Keeps one program-wide hash map from short class name to class definition, filled by
 * registration and read by lookups that throw when the name is missing.
 */
#include "kovra/platform/utils/KP_Definitions.hpp"

#include <functional>
#include <string>
#include <unordered_map>

#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/TextHash.hpp"

namespace {

using Library = std::unordered_map<std::string, KP_Definition, rt::TextHash, std::equal_to<>>;

// Looked up for every object of every level.
Library& library() {
  // Made on the first call, so a registration that runs during static initialisation still finds a
  // ready map.
  static rt::NoDestroy<Library> classes;
  return *classes;
}

}  // namespace

void KP_Definitions::registerDefinition(const KP_Definition& definition) {
  library().insert_or_assign(std::string(definition.shortName()), definition);
}

const KP_Definition& KP_Definitions::getDefinition(std::string_view name) {
  const auto found = library().find(name);
  if (found == library().end()) {
    throw KP_Error("Class with name \"" + std::string(name) + "\" is not registered.");
  }
  return found->second;
}
