/*
 * Creates an object through the stored factory, or throws a KP_Error naming the class without one.
 */
#include "kovra/platform/utils/KP_Definition.hpp"

#include <string>

#include "kovra/platform/errors/KP_Error.hpp"

std::unique_ptr<rt::Object> KP_Definition::construct() const {
  if (!factory_) {
    throw KP_Error("Class \"" + std::string(qualifiedName()) + "\" cannot be constructed by name.");
  }
  return factory_();
}
