#include "game/Core.hpp"

#include <memory>

#include "game/constants/Layers.hpp"
#include "game/gameplay/LevelContent.hpp"
#include "kovra/platform/constatns/KP_LayerType.hpp"
#include "kovra/platform/display/KP_Layer.hpp"

void Core::registerAssets() {
  registerLayers();
  registerMaterials();
  registerLevelClasses();
}

void Core::registerLayers() {
  registerLayer(std::make_unique<KP_Layer>(Layers::DYNAMIC_BACK, KP_LayerType::OBJECTS));
  registerLayer(std::make_unique<KP_Layer>(Layers::STATIC_BACK, KP_LayerType::SPRITES));
  registerLayer(std::make_unique<KP_Layer>(Layers::GROUND_FRONT, KP_LayerType::MATERIAL));
  registerLayer(std::make_unique<KP_Layer>(Layers::SPIKES, KP_LayerType::MATERIAL));
  registerLayer(std::make_unique<KP_Layer>(Layers::BLOCKS, KP_LayerType::OBJECTS));
  registerLayer(std::make_unique<KP_Layer>(Layers::DYNAMIC_FRONT, KP_LayerType::OBJECTS, true));
}

// The ground and spike materials come with the tile materials of the ground; until they are
// here a level's tiles are not built (the loader skips codes without a material).
void Core::registerMaterials() {}

// The art lists GAME_OBJECTS (empty) and BACKGROUNDS (BlackTexture, Background_1) of the game's
// assets are registered first, once those lists exist.
void Core::registerLevelClasses() {
  for (const LevelClass& entry : LevelContent::levelClasses()) registerClasses({entry.definition});
}
