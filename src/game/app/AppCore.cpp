/*
 * Extends the base core's registration with tile materials that carry callback types, for when the
 * base call leaves none, and with background art definitions entered ahead of the level classes.
 */
#include "game/app/AppCore.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/assets/Assets.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "game/constants/Layers.hpp"
#include "game/materials/GroundFront_1.hpp"
#include "game/materials/SpikesMaterial.hpp"
#include "kovra/platform/utils/KP_Definitions.hpp"

void AppCore::registerMaterials() {
  Core::registerMaterials();
  // One material of any kind is enough to skip both registrations below.
  if (!materials.empty()) return;
  registerMaterial(std::make_unique<GroundFront_1>(), Layers::GROUND_FRONT)->physicCbType =
      CallbackTypes::GROUND();
  registerMaterial(std::make_unique<SpikesMaterial>(), Layers::SPIKES)->physicCbType =
      CallbackTypes::SPIKES();
}

void AppCore::registerLevelClasses() {
  for (const std::string& background : Assets::BACKGROUNDS)
    KP_Definitions::registerDefinition(ArtClasses::byName(background));
  Core::registerLevelClasses();
}
