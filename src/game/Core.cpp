/*
 * Registers what the game's levels are built from: drawing layers, tile materials bound to layers
 * by name, and the classes level files may name. registerAssets() runs the three steps in that
 * order, and each is virtual, so a subclass can extend one alone.
 */
#include "game/Core.hpp"

#include <memory>

#include "game/assets/ArtClasses.hpp"
#include "game/assets/Assets.hpp"
#include "game/constants/Layers.hpp"
#include "game/gameplay/LevelContent.hpp"
#include "game/materials/GroundFront_1.hpp"
#include "game/materials/SpikesMaterial.hpp"
#include "kovra/platform/constatns/KP_LayerType.hpp"
#include "kovra/platform/display/KP_Layer.hpp"

void Core::registerAssets() {
  registerLayers();
  // Each material is tied to a layer by name, and both of those layers come from the step above.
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

void Core::registerMaterials() {
  registerMaterial(std::make_unique<GroundFront_1>(), Layers::GROUND_FRONT);
  registerMaterial(std::make_unique<SpikesMaterial>(), Layers::SPIKES);
}

void Core::registerLevelClasses() {
  std::vector<KP_Definition> classes;
  // Art lists hold names that need a lookup, while LevelContent's entries already carry their
  // definitions; both end up in one list.
  for (const auto* list : {&Assets::GAME_OBJECTS, &Assets::BACKGROUNDS})
    for (const std::string& art : *list) classes.emplace_back(ArtClasses::byName(art));
  for (const LevelClass& entry : LevelContent::levelClasses()) classes.push_back(entry.definition);
  registerClasses(classes);
}
