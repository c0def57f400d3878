#pragma once
#include <cstdint>
#include <string>

#include "kovra/platform/map/KP_CompoundTileMaterial.hpp"

class KP_Tile;
class TileSide;

// The auto-tiled ground: full-cell tiles whose look (edge quarters, grass strip, stones) follows
// from which of their eight neighbouring cells in the same room hold ground. The look lives in
// each tile's view (a GpuGroundView or a BmdGroundView) and is worked out again for the
// neighbours whenever a ground tile is created, removed or changed.
class GroundMaterial : public KP_CompoundTileMaterial {
  KOVRA_CLASS("game.materials::GroundMaterial", KP_CompoundTileMaterial)
 public:
  // The art class of the tiling texture; its qualified name is also the base's textureName.
  const rt::ClassInfo* textureClass;

  GroundMaterial(const rt::ClassInfo& textureClass, std::string name, std::string code);

  // Unlinks the tile from its cell and redraws the ground around it; its view and body stay.
  void removeTile(KP_Tile* tile) override;
  // The tile that now stands in the cell, drawn with its neighbours.
  KP_Tile* updateTile(KP_Tile* tile, std::uint32_t shapeIndex, std::uint32_t tileIndex) override;

 protected:
  // Gives the new tile a ground view of the active back end and draws it and its neighbours.
  void createTileView(KP_Tile* tile) final;

 private:
  void redrawTile(KP_Tile* tile) const;
  KP_Tile* existTile(const KP_Tile* tile, const TileSide& side) const;
  bool existWall(const KP_Tile* tile, const TileSide& side) const;
  bool existGrass(const KP_Tile* tile, const TileSide& side) const;
  void updateTilesAround(const KP_Tile* tile) const;
  // Whether the neighbouring cell lies in the tile's room; its column and row when it does.
  bool neighbourCell(const KP_Tile* tile, const TileSide& side, std::uint32_t& col, std::uint32_t& row) const;
};
