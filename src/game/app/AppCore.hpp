#pragma once
#include "game/Core.hpp"

// The game's core as the program runs it while the core itself does not yet register the tile
// materials and the backgrounds: the ground and spikes materials, tagged with the gameplay's
// callback types, and the background art classes. Each is added only where the core left it
// out, so this class can go once the core registers them.
class AppCore : public Core {
  KOVRA_CLASS("game.app::AppCore", Core)

 protected:
  void registerMaterials() override;
  void registerLevelClasses() override;
};
