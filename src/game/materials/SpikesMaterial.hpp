#pragma once
#include <cstdint>
#include <string_view>

#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"

// The levels' spike strips: material "Spikes", tile code letter "D". A spike tile fills one
// half of its cell (left, right, top or bottom); its static body is a fluid of callback type
// SPIKES, which overlaps the characters instead of holding them up.
class SpikesMaterial : public KP_SimpleTileMaterial {
  KOVRA_CLASS("game.materials::SpikesMaterial", KP_SimpleTileMaterial)
 public:
  SpikesMaterial();

  // Spikes come in the four half-cell shapes with art index 0 only: anything else (a malformed
  // level) would be an invisible spike body, so it is a KP_Error naming the shape, the art
  // index, the room and the cell, and nothing is made or changed.
  KP_Tile* createTile(KP_Room* room, std::uint32_t col, std::uint32_t row, std::uint32_t shapeIndex,
                      std::uint32_t tileIndex) override;
  KP_Tile* updateTile(KP_Tile* tile, std::uint32_t shapeIndex, std::uint32_t tileIndex) override;

 private:
  void checkSpikeShape(const KP_Room* room, std::uint32_t col, std::uint32_t row, std::uint32_t shapeIndex,
                       std::uint32_t tileIndex) const;
};
