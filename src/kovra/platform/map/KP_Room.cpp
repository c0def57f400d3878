/*
 * Holds one room's cells, bodies, settings and background, and recycles rooms through a class-wide
 * pool. A room is taken with create(), given its cells and position, filled through addTile and
 * adoptBody, and handed back by dispose(), which must undo all of it because the same object is
 * used again. Each cell is a doubly linked stack of tiles with the newest at the head. Bodies
 * belong to the room, so tile pointers are cleared before bodies are destroyed.
 */
#include "kovra/platform/map/KP_Room.hpp"

#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Space.hpp"

namespace {

void leaveSpace(rt::physics::Body& body) {
  if (rt::physics::Space* space = body.space()) space->removeBody(body);
}

}  // namespace

KP_Room::~KP_Room() = default;

rt::FreeList<KP_Room>& KP_Room::pool() {
  static rt::NoDestroy<rt::FreeList<KP_Room>> rooms;
  return *rooms;
}

KP_Room* KP_Room::create(std::uint32_t roomCol, std::uint32_t roomRow) {
  KP_Room* room = pool().take();
  room->constructor(roomCol, roomRow);
  return room;
}

void KP_Room::constructor(std::uint32_t roomCol, std::uint32_t roomRow) {
  col = roomCol;
  row = roomRow;
  // A pooled room refills the bag it emptied instead of making one for every level.
  settings = spareSettings_ ? std::move(spareSettings_) : std::make_unique<KP_RoomSettings>();
}

void KP_Room::initPosition(std::uint32_t roomWidth, std::uint32_t roomHeight) {
  // Multiplies as doubles so that a large product does not wrap as a 32-bit unsigned value; column
  // 3 at width 640 gives 1920.
  x = rt::toInt32(double(col) * roomWidth);
  y = rt::toInt32(double(row) * roomHeight);
}

void KP_Room::initTiles(std::uint32_t cellCols, std::uint32_t cellRows) {
  cellCols_ = cellCols;
  cellRows_ = cellRows;
  tiles.assign(cellCols, cellRows);
}

void KP_Room::dispose() {
  // A room already in the pool is left alone, so a second dispose() does not push it twice.
  if (inFreeList()) return;
  // Bodies leave the space before their tiles let go of them, so no body is left simulated
  // without a room.
  for (const auto& body : bodies_) leaveSpace(*body);
  for (KP_TileGrid::Column column : tiles) {
    for (KP_Tile*& head : column) {
      for (KP_Tile* tile = head; tile;) {
        // Read before the tile is disposed, after which its links can no longer be relied on.
        KP_Tile* older = tile->next;
        if (tile->body) leaveSpace(*tile->body);
        tile->dispose();
        tile = older;
      }
      head = nullptr;
    }
  }
  selected_ = false;
  // The selection is shared by all rooms and must not keep pointing at a pooled one.
  if (selectedRoom == this) selectedRoom = nullptr;
  created = false;
  isAdded = false;
  tiles.clear();
  next = prev = nullptr;
  if (settings) {
    settings->clear();
    spareSettings_ = std::move(settings);
  }
  disposeBackgroundView();
  releaseBodies();
  // Comes last, since from here on create() may hand this room out again.
  pool().push(this);
}

void KP_Room::clearPhysic() {
  for (KP_TileGrid::Column column : tiles) {
    for (KP_Tile* tile : column) {
      for (; tile; tile = tile->next) {
        if (!tile->body) continue;
        leaveSpace(*tile->body);
        // Cleared before releaseBodies() destroys the body, or the tile would keep a dangling
        // pointer.
        tile->body = nullptr;
      }
    }
  }
  releaseBodies();
}

void KP_Room::releaseBodies() {
  // Bodies that were already taken out have no space and are passed over, so repeating this after
  // dispose()'s first loop does no harm.
  for (const auto& body : bodies_) leaveSpace(*body);
  bodies_.clear();
}

rt::physics::Body& KP_Room::adoptBody(std::unique_ptr<rt::physics::Body> body) {
  if (!body) throw KP_Error(toString() + ": cannot keep a null body.");
  bodies_.push_back(std::move(body));
  // The vector holds pointers, so this reference stays valid when later bodies make it grow.
  return *bodies_.back();
}

void KP_Room::addTile(std::uint32_t cellCol, std::uint32_t cellRow, KP_Tile* tile) {
  // existTile compares with the remembered size, which outlives dispose(); the second test catches
  // a grid that has been emptied.
  if (!existTile(cellCol, cellRow) || tiles.empty()) {
    throw KP_Error(toString() + " has no cell (" + rt::numberToText(cellCol) + ", " +
                   rt::numberToText(cellRow) + ").");
  }
  KP_Tile*& head = tiles[cellCol][cellRow];
  // The new tile goes in front: adding A, then B, leaves B at the head with A as its next. The
  // tile must not be null or still linked in another cell.
  if (head) head->prev = tile;
  tile->next = head;
  tile->prev = nullptr;
  head = tile;
}

void KP_Room::removeTile(std::uint32_t cellCol, std::uint32_t cellRow, KP_Tile* tile) {
  if (!tile) return;
  // Only a head needs the cell updated; taking B out of C, B, A just joins C and A. The tile is
  // neither disposed nor parted from its body.
  if (headAt(cellCol, cellRow) == tile) tiles[cellCol][cellRow] = tile->next;
  if (tile->prev) tile->prev->next = tile->next;
  if (tile->next) tile->next->prev = tile->prev;
  tile->next = nullptr;
  tile->prev = nullptr;
}

KP_Tile* KP_Room::headAt(std::uint32_t cellCol, std::uint32_t cellRow) const {
  if (cellCol >= tiles.size() || cellRow >= tiles[cellCol].size()) return nullptr;
  return tiles[cellCol][cellRow];
}

// Searches from the head, so of several tiles on the layer the one added last is found. Tiles
// without a material are skipped.
KP_Tile* KP_Room::getTileByLayer(std::uint32_t cellCol, std::uint32_t cellRow, const KP_Layer* layer) const {
  for (KP_Tile* tile = headAt(cellCol, cellRow); tile; tile = tile->next)
    if (tile->material && tile->material->layer == layer) return tile;
  return nullptr;
}

KP_Tile* KP_Room::getTileWithPhysic(std::int32_t cellCol, std::int32_t cellRow) const {
  if (cellCol < 0 || cellRow < 0) return nullptr;
  if (!existTile(static_cast<std::uint32_t>(cellCol), static_cast<std::uint32_t>(cellRow))) return nullptr;
  for (KP_Tile* tile = headAt(static_cast<std::uint32_t>(cellCol), static_cast<std::uint32_t>(cellRow)); tile;
       tile = tile->next)
    if (tile->body) return tile;
  return nullptr;
}

bool KP_Room::existTile(std::uint32_t cellCol, std::uint32_t cellRow) const {
  return cellCol < cellCols_ && cellRow < cellRows_;
}

void KP_Room::setBackgroundName(std::optional<std::string_view> name) {
  // No name means the current one, which makes the view anew. The copy also keeps the text intact
  // while the view is replaced.
  const std::string wanted = name ? std::string(*name) : backgroundName_;
  if (wanted != KP_GlobalConstants::NONE) {
    makeBackgroundView(wanted);
  } else {
    disposeBackgroundView();
  }
  // Stored after the view is made, so a throw there leaves the old name in place.
  backgroundName_ = wanted;
  hasBackground = wanted != KP_GlobalConstants::NONE;
}

std::string KP_Room::toString() const {
  return "room_" + rt::numberToText(col) + "_" + rt::numberToText(row);
}

void KP_Room::setSelected(bool value) {
  if (editorMode) {
    if (value) {
      // In the editor at most one room is the selected one: the earlier room clears its own flag
      // and the shared pointer before this one takes it. Outside the editor only the flag changes.
      if (selectedRoom && selectedRoom != this) selectedRoom->setSelected(false);
      selectedRoom = this;
    } else if (selectedRoom == this) {
      selectedRoom = nullptr;
    }
  }
  selected_ = value;
}
