/*
 * Streams the map's tiles, tile bodies and room backgrounds as the view moves. update() turns the
 * view bounds into a cell range and, when that has changed or the call is forced, stores it in
 * `cells` and derives `rooms` from it; the tile steps read both. Tiles that left the range go off
 * stage first, then the layers' tile lists are emptied and filled again in the order that gives
 * the depth numbers. Bodies and backgrounds follow, by free scroll or around the core's current
 * room. The isAdded flag keeps a tile that stays in range from being added twice.
 */
#include "kovra/platform/camera/KP_TilesCamera.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "kovra/platform/camera/KP_Camera.hpp"
#include "kovra/platform/constatns/KP_CameraMode.hpp"
#include "kovra/platform/core/KP_Core.hpp"
#include "kovra/platform/data/KP_Bounds.hpp"
#include "kovra/platform/data/KP_CellBounds.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/map/KP_Map.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Space.hpp"

// The camera mode is read once here, so a later change in the map options does not switch an
// existing engine.
KP_TilesCamera::KP_TilesCamera(KP_Camera& owner, const std::vector<KP_SimpleTileMaterial*>& coreMaterials,
                               KP_Core& levelCore)
    : KP_CameraEngine(owner),
      map(owner.map),
      core(&levelCore),
      mapOptions(owner.mapOptions),
      materials(&coreMaterials),
      backgroundLayer(owner.backgroundLayer()),
      freeScroll(owner.mapOptions->cameraMode == KP_CameraMode::FREE_SCROLL),
      cells(KP_CellBounds::create()),
      rooms(KP_CellBounds::create()) {
  cells->firstCol = cells->lastCol = cells->firstRow = cells->lastRow = 0;
}

KP_TilesCamera::~KP_TilesCamera() {
  cells->dispose();
  rooms->dispose();
}

// Keeps `cells`, so an unforced update() that finds the same range afterwards returns early; only
// a forced one is sure to stream.
void KP_TilesCamera::clear() {
  currentRoom = nullptr;
  addedBodies.clear();
  // The rooms of the level are disposed with it; none of them may stay listed as shown.
  if (backgroundLayer && backgroundLayer->roomList) backgroundLayer->roomList->removeAll();
}

void KP_TilesCamera::addPhysicBody(rt::physics::Body& body) { physicSpace->addBody(body); }

void KP_TilesCamera::removePhysicBody(rt::physics::Body& body) { physicSpace->removeBody(body); }

// --- Ranges ---

void KP_TilesCamera::calculateCells(KP_CellBounds& range) const {
  const double cell = mapOptions->cellSize;
  // With cells of 50 and a view from 130 to 430, the first column is 130 / 50 - 1 = 1.6, cut to 1,
  // and the last is ceil(8.6) + 1 = 10, exclusive: columns 1 to 9, while the view touches 2 to 8.
  range.firstCol = std::max(0, rt::toInt32(bounds->left / cell - 1));
  range.firstRow = std::max(0, rt::toInt32(bounds->top / cell - 1));
  range.lastCol = rt::toInt32(std::ceil(bounds->right / cell) + 1);
  range.lastRow = rt::toInt32(std::ceil(bounds->bottom / cell) + 1);
}

void KP_TilesCamera::calculateRooms() {
  const double roomCols = mapOptions->roomCols;
  const double roomRows = mapOptions->roomRows;
  rooms->firstCol = rt::toInt32(cells->firstCol / roomCols);
  rooms->firstRow = rt::toInt32(cells->firstRow / roomRows);
  // The last cell is exclusive but the last room inclusive, so the range may end in a room that
  // gives no cells. With 10 columns to a room and a last column of 12, ceil(1.2) = 2, and room 2
  // gets an in-room end of 12 - 20 = -8, an empty range.
  rooms->lastCol = rt::toInt32(std::ceil(cells->lastCol / roomCols));
  rooms->lastRow = rt::toInt32(std::ceil(cells->lastRow / roomRows));
  // A view wholly past the map leaves the first room above the last, and the room loops then run
  // zero times.
  if (rooms->lastCol >= std::int32_t(map->cols)) rooms->lastCol = std::int32_t(map->cols) - 1;
  if (rooms->lastRow >= std::int32_t(map->rows)) rooms->lastRow = std::int32_t(map->rows) - 1;
}

void KP_TilesCamera::calculateRoomCells(std::uint32_t roomCol, std::uint32_t roomRow,
                                        KP_CellBounds& inRoomCells) const {
  const std::int32_t roomCols = std::int32_t(mapOptions->roomCols);
  const std::int32_t roomRows = std::int32_t(mapOptions->roomRows);
  const std::int32_t colOffset = std::int32_t(roomCol) * roomCols;
  const std::int32_t rowOffset = std::int32_t(roomRow) * roomRows;
  // With 10 columns to a room and cells 7 to 13, room 0 gets 7 to 10 and room 1 gets 0 to 3.
  inRoomCells.firstCol = std::max(0, cells->firstCol - colOffset);
  inRoomCells.firstRow = std::max(0, cells->firstRow - rowOffset);
  inRoomCells.lastCol = std::min(roomCols, cells->lastCol - colOffset);
  inRoomCells.lastRow = std::min(roomRows, cells->lastRow - rowOffset);
}

bool KP_TilesCamera::roomInRange(const KP_Room& room) const {
  const std::int64_t col = room.col, row = room.row;
  return col >= rooms->firstCol && col <= rooms->lastCol && row >= rooms->firstRow && row <= rooms->lastRow;
}

// --- The frame's update ---

void KP_TilesCamera::update(bool forced) {
  KP_CellBounds* range = KP_CellBounds::create();
  calculateCells(*range);
  const bool changed = forced || !range->isEqual(*cells);
  // A change of the core's current room alone is not seen here: background and bodies follow at
  // the next update that is forced or whose range differs.
  if (!changed) {
    for (KP_SimpleTileMaterial* material : *materials)
      if (material->layer) material->layer->resort = false;
    range->dispose();
    return;
  }
  cells->firstCol = range->firstCol;
  cells->lastCol = range->lastCol;
  cells->firstRow = range->firstRow;
  cells->lastRow = range->lastRow;
  range->dispose();
  calculateRooms();
  // This walks the tile lists of the last update, so it must run before clearMaterialIndexes()
  // empties them and checkTilesForAdd() fills them for the new range.
  checkTilesForRemove();
  clearMaterialIndexes();
  checkTilesForAdd();
  if (freeScroll) {
    if (!editorMode()) checkTilesPhysic();
    checkRoomsForRemove();
    checkRoomsForAdd();
  } else {
    // Sets currentRoom, around which updateRoomsPhysic() picks its rooms, so the two cannot change
    // places.
    updateCurrentRoomBackground();
    if (!editorMode()) updateRoomsPhysic();
  }
}

void KP_TilesCamera::checkTilesForRemove() {
  KP_CellBounds* inRoom = KP_CellBounds::create();
  for (KP_Layer* layer : layers) {
    if (!layer->tiles) continue;
    for (KP_Tile* tile : *layer->tiles) {
      if (tile->room && roomInRange(*tile->room)) {
        calculateRoomCells(tile->room->col, tile->room->row, *inRoom);
        const std::int64_t col = tile->col, row = tile->row;
        if (col < inRoom->firstCol || col >= inRoom->lastCol || row < inRoom->firstRow ||
            row >= inRoom->lastRow)
          removeTile(*tile);
      } else {
        removeTile(*tile);
      }
    }
  }
  inRoom->dispose();
}

void KP_TilesCamera::clearMaterialIndexes() {
  for (KP_SimpleTileMaterial* material : *materials) {
    KP_Layer* layer = material->layer;
    if (!layer) continue;
    layer->resort = true;
    if (layer->tiles) layer->tiles->clear();
    layer->zIndex = 0;
  }
}

void KP_TilesCamera::checkTilesForAdd() {
  KP_CellBounds* inRoom = KP_CellBounds::create();
  for (std::int32_t roomCol = rooms->firstCol; roomCol <= rooms->lastCol; ++roomCol) {
    for (std::int32_t roomRow = rooms->firstRow; roomRow <= rooms->lastRow; ++roomRow) {
      KP_Room* room = map->getRoom(std::uint32_t(roomCol), std::uint32_t(roomRow));
      if (!room) continue;
      calculateRoomCells(room->col, room->row, *inRoom);
      // Cells past the room's own grid hold no tiles.
      const std::int64_t lastCol = std::min<std::int64_t>(inRoom->lastCol, room->tiles.size());
      for (std::int64_t col = inRoom->firstCol; col < lastCol; ++col) {
        const KP_TileGrid::ConstColumn column = std::as_const(room->tiles)[std::size_t(col)];
        const std::int64_t lastRow = std::min<std::int64_t>(inRoom->lastRow, column.size());
        for (std::int64_t row = inRoom->firstRow; row < lastRow; ++row) {
          for (KP_Tile* tile = column[std::size_t(row)]; tile; tile = tile->next) {
            KP_Layer* layer = tile->material ? tile->material->layer : nullptr;
            if (!layer || !layer->tiles) continue;
            // A tile still on stage is listed and numbered again but not added again. Numbers run
            // from 0 in each layer, by room column, room row, cell column, cell row and then along
            // the tiles chained on one cell.
            if (!tile->isAdded) addTile(*tile);
            layer->tiles->push_back(tile);
            tile->z = std::uint32_t(layer->zIndex++);
          }
        }
      }
    }
  }
  inRoom->dispose();
}

void KP_TilesCamera::checkTilesPhysic() {
  for (KP_Layer* layer : layers) {
    if (!layer->tiles) continue;
    for (KP_Tile* tile : *layer->tiles)
      if (tile->body && !tile->body->space()) addPhysicBody(*tile->body);
  }
}

void KP_TilesCamera::checkRoomsForRemove() {
  if (!backgroundLayer || !backgroundLayer->roomList) return;
  // removeRoom() takes the room out of this very list, so forEachItem() has to allow the removal
  // of the item it is visiting.
  backgroundLayer->roomList->forEachItem([&](KP_Room* room) {
    if (!room->hasBackground || !roomInRange(*room)) removeRoom(*room);
  });
}

void KP_TilesCamera::checkRoomsForAdd() {
  for (std::int32_t roomCol = rooms->firstCol; roomCol <= rooms->lastCol; ++roomCol) {
    for (std::int32_t roomRow = rooms->firstRow; roomRow <= rooms->lastRow; ++roomRow) {
      KP_Room* room = map->getRoom(std::uint32_t(roomCol), std::uint32_t(roomRow));
      if (room && room->hasBackground && !room->isAdded) addRoom(*room);
    }
  }
}

void KP_TilesCamera::updateCurrentRoomBackground() {
  if (currentRoom == core->currentRoom) return;
  if (currentRoom && currentRoom->hasBackground) removeRoom(*currentRoom);
  currentRoom = core->currentRoom;
  if (currentRoom && currentRoom->hasBackground) addRoom(*currentRoom);
}

void KP_TilesCamera::updateRoomsPhysic() {
  // Everything recorded comes out first, even the bodies of rooms that stay neighbours; the loop
  // below puts those back and records them afresh.
  takeOutAddedBodies();
  if (!currentRoom) return;

  const std::int32_t lastCol = std::int32_t(map->cols) - 1;
  const std::int32_t lastRow = std::int32_t(map->rows) - 1;
  // The neighbourhood shrinks at the map's edge: in a map 5 rooms wide, room column 0 gives
  // columns 0 to 1 and column 4 gives 3 to 4.
  const std::int32_t firstCol = std::max(0, std::int32_t(currentRoom->col) - 1);
  const std::int32_t firstRow = std::max(0, std::int32_t(currentRoom->row) - 1);
  const std::int32_t toCol = std::min(lastCol, std::int32_t(currentRoom->col) + 1);
  const std::int32_t toRow = std::min(lastRow, std::int32_t(currentRoom->row) + 1);
  for (std::int32_t roomCol = firstCol; roomCol <= toCol; ++roomCol) {
    for (std::int32_t roomRow = firstRow; roomRow <= toRow; ++roomRow) {
      KP_Room* room = map->getRoom(std::uint32_t(roomCol), std::uint32_t(roomRow));
      if (!room) continue;
      room->tiles.forEachTakenCell([&](KP_Tile* head) {
        for (KP_Tile* tile = head; tile; tile = tile->next) {
          // A body already in a space is not recorded either, so takeOutAddedBodies() leaves alone
          // what this step did not put in.
          if (!tile->body || tile->body->space()) continue;
          addPhysicBody(*tile->body);
          addedBodies.push_back({tile->body, tile->body->id()});
        }
      });
    }
  }
}

void KP_TilesCamera::takeOutAddedBodies() {
  // Nothing recorded, as on a level's first frame: the space's bodies need no listing.
  if (addedBodies.empty()) return;
  // A recorded body that is no longer in the space with the same id has been taken out or
  // freed with its room: only the others are taken out.
  std::unordered_set<const rt::physics::Body*> inSpace(physicSpace->bodies().begin(),
                                                       physicSpace->bodies().end());
  // The address test has to come first: reading the id touches the body, which may be freed memory
  // unless the space still holds that address. If a body recorded with id 17 was freed and a new
  // one with id 42 took its address, the ids differ and the new one stays.
  for (const AddedBody& added : addedBodies)
    if (inSpace.contains(added.body) && added.body->id() == added.id) removePhysicBody(*added.body);
  addedBodies.clear();
}

// --- Tiles and backgrounds on and off stage ---

void KP_TilesCamera::removeTile(KP_Tile& tile) {
  if (!tile.isAdded) return;
  tile.isAdded = false;
  if (tile.material && tile.material->layer) removeChild(*tile.material->layer, tile.bmdView, tile.gpuView);
  // Runs in both modes. Room by room, updateRoomsPhysic() comes later in the same update and puts
  // the body back if its room is the current one or a neighbour.
  if (!editorMode() && tile.body && tile.body->space()) tile.body->space()->removeBody(*tile.body);
}

// The tile must have a material with a layer, which checkTilesForAdd() tests before the call. Its
// body is left to the physics steps.
void KP_TilesCamera::addTile(KP_Tile& tile) {
  tile.isAdded = true;
  addChild(*tile.material->layer, tile.bmdView, tile.gpuView);
}

void KP_TilesCamera::addRoom(KP_Room& room) {
  if (backgroundLayer->roomList) backgroundLayer->roomList->addItem(&room);
  room.isAdded = true;
  if (room.view) addChild(*backgroundLayer, room.view->bmdView(), room.view->gpuView());
}

void KP_TilesCamera::removeRoom(KP_Room& room) {
  if (backgroundLayer->roomList) backgroundLayer->roomList->removeItem(&room);
  room.isAdded = false;
  if (room.hasBackground && room.view)
    removeChild(*backgroundLayer, room.view->bmdView(), room.view->gpuView());
}
