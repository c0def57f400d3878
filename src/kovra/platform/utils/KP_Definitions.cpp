#include "kovra/platform/utils/KP_Definitions.hpp"

#include <map>
#include <string>

#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace {

std::map<std::string, KP_Definition, std::less<>>& library() {
  static rt::NoDestroy<std::map<std::string, KP_Definition, std::less<>>> classes;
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
