#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "kovra/platform/map/KP_TileArt.hpp"
#include "kovra/platform/map/KP_TileArtSource.hpp"
#include "runtime/lang/Object.hpp"
#include "runtime/physics/CallbackType.hpp"

class KP_Layer;
class KP_MapOptions;
class KP_Room;
class KP_Tile;
namespace rt::physics {
class Material;
}

// A kind of map tile: its one-character code, its art by shape, the physics flags of its tile
// bodies, and the making, changing and encoding of its tiles. Each tile shows one picture.
class KP_SimpleTileMaterial : public rt::Object {
  KOVRA_CLASS("kovra.platform.map::KP_SimpleTileMaterial", rt::Object)
 public:
  // An art slot: none (the material has no art for the shape) or entries by art index.
  using ArtSlot = std::optional<std::vector<KP_TileArt>>;

  std::string name;
  std::optional<std::string> type;
  KP_Layer* layer = nullptr;  // the material layer its tile views go to; set by registration
  bool enablePhysic;          // tiles with a shape get bodies
  bool isSensor = false;
  bool isKinematic = false;
  bool isFluid = false;
  bool transparentPreview = false;  // faded tiles in editor mode
  std::array<ArtSlot, KP_TileShapeType::TOTAL_SHAPES> shapes;
  std::string code;
  std::shared_ptr<rt::physics::Material> physicMaterial;  // given to every shape of its tile bodies
  std::optional<rt::physics::CallbackType> physicCbType;  // added to its tile bodies
  double cellSize = std::numeric_limits<double>::quiet_NaN();
  const KP_MapOptions* mapOptions = nullptr;  // set by registration
  std::map<std::string, bool> randomizeFlags;

  KP_SimpleTileMaterial(std::string name, std::string code, bool enablePhysic = false);
  KP_SimpleTileMaterial(const KP_SimpleTileMaterial&) = delete;
  KP_SimpleTileMaterial& operator=(const KP_SimpleTileMaterial&) = delete;

  // A new tile at the head of the cell, placed, given a view and drawn. Throws KP_Error, before
  // anything changes, for a shape past the tables, a cell outside the room or a material
  // without map options.
  virtual KP_Tile* createTile(KP_Room* room, std::uint32_t col, std::uint32_t row, std::uint32_t shapeIndex,
                              std::uint32_t tileIndex);
  // Unlinks the tile from its cell; its view and body stay.
  virtual void removeTile(KP_Tile* tile);
  // The tile that now stands in the cell with this material, shape and art index: the same
  // tile, or a new one when the tile was of another material (the old one is released).
  virtual KP_Tile* updateTile(KP_Tile* tile, std::uint32_t shapeIndex, std::uint32_t tileIndex);
  // Decodes the shape and art letters; the first character is the caller's choice of material.
  // Throws KP_Error naming the code, the room and the cell for a shape letter past the tables.
  virtual KP_Tile* createTileByCode(std::string_view code, KP_Room* room, std::uint32_t col,
                                    std::uint32_t row);
  // The material code, then the letters of the shape and of the art index.
  virtual std::string getTileCode(const KP_Tile* tile) const;
  // Replaces the shape's art slot: each class by its qualified name; an empty list is one entry
  // without picture.
  virtual void addTiles(std::uint32_t shapeIndex = 0, const std::vector<KP_TileArtSource>& arts = {},
                        bool autoRandomize = false);

  // The art of a tile: entry tileIndex of slot shapeIndex; none for an empty slot or an index
  // past the end.
  const KP_TileArt* artOf(std::uint32_t shapeIndex, std::uint32_t tileIndex) const;

 protected:
  // Gives the tile a view object of the active back end (gpuView or bmdView), undrawn.
  virtual void createTileView(KP_Tile* tile);
  // The qualified name of an art class, or the name itself.
  static std::string artName(const KP_ArtRef& art);
  void storeSlot(std::uint32_t shapeIndex, std::vector<KP_TileArt> slot, bool autoRandomize);
  void checkShape(std::uint32_t shapeIndex) const;

 private:
  void checkCanCreate(const KP_Room* room, std::uint32_t col, std::uint32_t row,
                      std::uint32_t shapeIndex) const;
  void updateInPlace(KP_Tile* tile);
};
