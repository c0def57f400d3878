#include "game/app/AppParts.hpp"

#include "game/lives/Lives.hpp"

// The game's parts. The gameplay, the art lists and the sounds are built on other branches;
// each part is filled in here as it lands.
AppParts AppParts::game() {
  AppParts parts;
  parts.makeLivesCounter = [] { return std::make_unique<Lives>(); };
  parts.takeLife = [] { Lives::decrement(); };
  return parts;
}
