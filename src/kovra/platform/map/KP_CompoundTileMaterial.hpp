#pragma once
#include <optional>
#include <string>

#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"

// A tile material with a tiling texture drawn in each tile's outline, under one or more art
// parts per tile.
class KP_CompoundTileMaterial : public KP_SimpleTileMaterial {
  KOVRA_CLASS("kovra.platform.map::KP_CompoundTileMaterial", KP_SimpleTileMaterial)
 public:
  std::optional<std::string> textureName;  // qualified name of the tiling texture
  bool hasTexture = false;

  using KP_SimpleTileMaterial::KP_SimpleTileMaterial;

  // As the base, but an entry may be a list of art classes and names: the parts of one tile.
  void addTiles(std::uint32_t shapeIndex = 0, const std::vector<KP_TileArtSource>& arts = {},
                bool autoRandomize = false) override;
  void setTexture(const rt::ClassInfo& textureClass);

 protected:
  void createTileView(KP_Tile* tile) override;
};
