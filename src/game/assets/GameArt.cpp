/*
 * Looks an art name up among the registered definitions and turns a miss into an exception, so
 * callers need no null test.
 */
#include "game/assets/GameArt.hpp"

#include <string>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"

const rt::ClassInfo& GameArt::classOf(std::string_view artName) {
  const rt::ClassInfo* art = KP_BmdAssets::getDefinition(artName);
  if (!art) throw KP_Error("the art \"" + std::string(artName) + "\" is not a class");
  return *art;
}
