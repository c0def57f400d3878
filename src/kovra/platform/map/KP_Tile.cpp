/*
 * Carries a pooled tile through its life: taken from the free list, placed in world pixels, drawn
 * through its view, then unlinked and released for reuse. Placing needs the room set by create,
 * and drawing needs a view, which the material supplies in between.
 */
#include "kovra/platform/map/KP_Tile.hpp"

#include "kovra/platform/data/KP_Bounds.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_ITileView.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/physics/Body.hpp"

// Taken once for each object; dispose only clears the bounds, so they stay with the tile through
// reuse.
KP_Tile::KP_Tile() : bounds(KP_Bounds::create()) {}

rt::FreeList<KP_Tile>& KP_Tile::pool() {
  static rt::NoDestroy<rt::FreeList<KP_Tile>> tiles;
  return *tiles;
}

KP_Tile* KP_Tile::create(KP_SimpleTileMaterial* material, KP_Room* room, std::uint32_t shapeIndex,
                         std::uint32_t tileIndex) {
  KP_Tile* tile = pool().take();
  tile->material = material;
  tile->room = room;
  tile->shapeIndex = shapeIndex;
  tile->tileIndex = tileIndex;
  return tile;
}

void KP_Tile::setPosition(std::uint32_t cellCol, std::uint32_t cellRow, const KP_MapOptions& mapOptions) {
  col = cellCol;
  row = cellRow;
  // With room column 2, 10 columns to a room and cells of 50 pixels, cell column 3 gives x = (3 +
  // 2 * 10) * 50 = 1150.
  const double roomCol = room ? room->col : 0;
  const double roomRow = room ? room->row : 0;
  x = rt::toUint32((col + roomCol * mapOptions.roomCols) * mapOptions.cellSize);
  y = rt::toUint32((row + roomRow * mapOptions.roomRows) * mapOptions.cellSize);
}

void KP_Tile::update() {
  if (!view) throw KP_Error(toString() + " has no view to update.");
  view->setAlpha(1);
  view->setPosition(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
  view->redraw(*this);
  bounds->setFromRectangle(view->rect(), x, y);
}

void KP_Tile::remove() {
  // Must precede dispose, which clears the next and prev links.
  if (room) room->removeTile(col, row, this);
  dispose();
}

void KP_Tile::dispose() {
  // A second call must not push the tile twice.
  if (inFreeList()) return;
  if (view) {
    view->setAlpha(1);
    KP_ITileView* released = view;
    view = nullptr;
    bmdView = nullptr;
    gpuView = nullptr;
    released->dispose();
  }
  if (body) {
    // The room owns the body, so only its tile list and this pointer go.
    body->record().tiles.reset();
    body = nullptr;
  }
  x = y = z = 0;
  tileIndex = shapeIndex = 0;
  isAdded = false;
  bounds->clear();
  material = nullptr;
  next = prev = nullptr;
  pool().push(this);
}

bool KP_Tile::equals(std::uint32_t otherTileIndex, std::uint32_t otherShapeIndex,
                     const KP_SimpleTileMaterial* otherMaterial) const {
  if (otherShapeIndex != shapeIndex || otherTileIndex != tileIndex) return false;
  // Without a material on one side, the tiles match only if both lack one.
  if (!material || !otherMaterial) return material == otherMaterial;
  return material->code == otherMaterial->code;
}

std::string KP_Tile::toString() const {
  return "KP_Tile [" + (material ? material->name : std::string("null")) + ", " +
         rt::numberToText(shapeIndex) + ", " + rt::numberToText(tileIndex) + "]";
}
