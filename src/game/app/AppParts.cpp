#include "game/app/AppParts.hpp"

// The game's parts. The gameplay, the art lists and the sounds are built on other branches;
// each part is filled in here as it lands.
AppParts AppParts::game() {
  AppParts parts;
  return parts;
}
