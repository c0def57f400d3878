#pragma once
#include <cstdint>
#include <string>

#include "runtime/lang/FreeList.hpp"
#include "runtime/lang/Object.hpp"

class KP_Bounds;
class KP_ITileView;
class KP_MapOptions;
class KP_Room;
class KP_SimpleTileMaterial;
namespace rt {
class Sprite;
}
namespace rt::gpu {
class Container;
}
namespace rt::physics {
class Body;
}

// One tile of the map: a piece of one material in one cell of one room, with its shape, art
// index, world position, view, optional physics body and view bounds. Tiles are pooled; the
// room's cell list links them newest first.
class KP_Tile : public rt::Object, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.map::KP_Tile", rt::Object)
 public:
  std::uint32_t x = 0;    // world pixels of the cell's left edge
  std::uint32_t y = 0;    // world pixels of the cell's top edge
  std::uint32_t z = 0;    // draw index in the material layer, written by the tiles camera
  std::uint32_t col = 0;  // cell within the room
  std::uint32_t row = 0;
  std::uint32_t tileIndex = 0;   // art index within the material's slot for the shape
  std::uint32_t shapeIndex = 0;  // 0 is no shape
  bool isAdded = false;          // the view is in its material layer (the tiles camera's)
  KP_SimpleTileMaterial* material = nullptr;
  KP_Room* room = nullptr;
  KP_Bounds* bounds;  // from the bounds free list, kept for the object's life
  // Shared by the tiles of one composed outline; owned by the room.
  rt::physics::Body* body = nullptr;
  KP_ITileView* view = nullptr;
  rt::Sprite* bmdView = nullptr;          // the view as a display-list sprite, when gpuMode is false
  rt::gpu::Container* gpuView = nullptr;  // the view as a GPU container node, when gpuMode is true
  KP_Tile* next = nullptr;                // older tile of the same cell
  KP_Tile* prev = nullptr;                // newer tile of the same cell

  KP_Tile();
  KP_Tile(const KP_Tile&) = delete;
  KP_Tile& operator=(const KP_Tile&) = delete;

  static rt::FreeList<KP_Tile>& pool();

  // A tile from the free list with its material, room, shape and art index; not placed, linked
  // or given a view.
  static KP_Tile* create(KP_SimpleTileMaterial* material, KP_Room* room, std::uint32_t shapeIndex,
                         std::uint32_t tileIndex);

  // Column, row and world position from the room's grid position and the map options.
  void setPosition(std::uint32_t col, std::uint32_t row, const KP_MapOptions& mapOptions);
  // View alpha 1, placed at (x, y), redrawn, and bounds from its rect. Throws KP_Error without a view.
  void update();
  // Unlinks the tile from its cell, then releases it.
  void remove();
  // Releases the tile to the free list: its view is disposed, its body dropped (the body's
  // "tiles" list with it) and its fields reset. Leaves the cell list alone.
  void dispose();

  // Same shape and art index, and a material of the same code.
  virtual bool equals(std::uint32_t tileIndex, std::uint32_t shapeIndex,
                      const KP_SimpleTileMaterial* material) const;
  // "KP_Tile [<material name>, <shape>, <art index>]"
  std::string toString() const override;
};
