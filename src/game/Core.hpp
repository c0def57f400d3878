#pragma once
#include "kovra/platform/core/KP_Core.hpp"

// The game's level core: its layers, tile materials and the classes level files may name.
class Core : public KP_Core {
  KOVRA_CLASS("game::Core", KP_Core)
 public:
  void registerAssets() override;

 protected:
  // The layers in drawing order, back to front ("Ground_Back" has a name but no layer, so the
  // loader skips objects put there).
  virtual void registerLayers();
  // The tile materials: GroundFront_1 on "Ground_Front" and SpikesMaterial on "Spikes".
  virtual void registerMaterials();
  // The art lists of level objects and backgrounds, then LevelContent's classes in order.
  virtual void registerLevelClasses();
};
