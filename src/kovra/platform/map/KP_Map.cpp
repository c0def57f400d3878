/*
 * Keeps the grid of rooms and turns their tiles into physics bodies. init must shape the grid
 * before addRoom can fill a slot, and rooms need their tiles before createMapPhysic has anything
 * to build. Each room then goes either to the shape composer or through a walk over its tiles,
 * whose bodies the room owns while the tiles only point at them.
 */
#include "kovra/platform/map/KP_Map.hpp"

#include "kovra/platform/constatns/KP_TileShapePoints.hpp"
#include "kovra/platform/data/KP_CellPoint.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/errors/KP_CoreErrors.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/map/composer/KP_ShapeComposer.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Shape.hpp"

KP_Map::KP_Map(const KP_MapOptions& mapOptions) : mapOptions_(&mapOptions) {}

void KP_Map::init(std::uint32_t newCols, std::uint32_t newRows) {
  cols = newCols;
  rows = newRows;
  // Column by column: a cleared map's outer list is filled again without a model column.
  rooms.resize(cols);
  // resize leaves surviving columns as they were, so each one is overwritten with nulls; init(3,
  // 2) ends as three columns of two empty slots.
  for (std::vector<KP_Room*>& column : rooms) column.assign(rows, nullptr);
  dispatchEvent(rt::Event("change"));
}

void KP_Map::clear() {
  for (auto& column : rooms) {
    for (KP_Room*& room : column) {
      if (room) room->dispose();
      room = nullptr;
    }
  }
  rooms.clear();
}

// Changes the limits only and leaves the rooms grid in its old shape, which is why addRoom tests
// against both.
void KP_Map::setSize(std::uint32_t newCols, std::uint32_t newRows) {
  cols = newCols;
  rows = newRows;
}

KP_Room* KP_Map::addRoom(std::uint32_t col, std::uint32_t row) {
  if (col >= cols || row >= rows || col >= rooms.size() || row >= rooms[col].size()) {
    KP_CoreErrors::cannotCreateRoom();
  }
  if (rooms[col][row]) KP_CoreErrors::roomIsNotEmpty();
  KP_Room* room = KP_Room::create(col, row);
  room->initTiles(mapOptions_->roomCols, mapOptions_->roomRows);
  room->initPosition(mapOptions_->roomWidth, mapOptions_->roomHeight);
  // The slot is filled last, when the room already has its cells and its pixel position.
  rooms[col][row] = room;
  return room;
}

KP_Room* KP_Map::getRoom(std::uint32_t col, std::uint32_t row) const {
  // Tests the grid's real size, not cols and rows, which keep their values after clear().
  if (col >= rooms.size() || row >= rooms[col].size()) return nullptr;
  return rooms[col][row];
}

KP_Room* KP_Map::getRoomByCell(const KP_CellPoint& cell) const {
  if (cell.col < 0 || cell.row < 0) return nullptr;
  return getRoom(static_cast<std::uint32_t>(cell.col), static_cast<std::uint32_t>(cell.row));
}

bool KP_Map::existRoom(std::uint32_t col, std::uint32_t row) const { return getRoom(col, row) != nullptr; }

void KP_Map::createMapPhysic() {
  for (auto& column : rooms)
    for (KP_Room* room : column)
      if (room) createRoomPhysic(*room);
}

void KP_Map::createRoomPhysic(KP_Room& room) {
  // A rebuild starts by dropping the old bodies; otherwise the room would hold two sets.
  if (room.created) room.clearPhysic();
  try {
    if (mapOptions_->useShapeComposer) {
      KP_ShapeComposer::composeBodies(room, *mapOptions_);
    } else {
      for (const auto& column : room.tiles)
        for (KP_Tile* head : column)
          for (KP_Tile* tile = head; tile; tile = tile->next)
            if (tile->material && tile->material->enablePhysic && tile->shapeIndex != 0)
              createTileBody(room, *tile);
    }
  } catch (...) {
    // Drops the bodies built before the failure and the tiles' pointers to them, then passes the
    // same exception on.
    room.clearPhysic();
    throw;
  }
  room.created = true;
}

// Computes a shape's outline at its first use and keeps it for the life of the map, so a later
// change of cellSize does not reach outlines already made. The index must be below TOTAL_SHAPES,
// which createTileBody checks first.
const std::vector<rt::physics::Vec2>& KP_Map::outlineOf(std::uint32_t shapeIndex) {
  auto& outline = outlines_[shapeIndex];
  if (!outline) outline = KP_TileShapePoints::getPhysicShape(shapeIndex, mapOptions_->cellSize);
  return *outline;
}

void KP_Map::createTileBody(KP_Room& room, KP_Tile& tile) {
  if (tile.shapeIndex >= KP_TileShapeType::TOTAL_SHAPES) return;
  const KP_SimpleTileMaterial& material = *tile.material;
  auto body = std::make_unique<rt::physics::Body>(material.isKinematic ? rt::physics::BodyType::kinematicBody
                                                                       : rt::physics::BodyType::staticBody);
  std::unique_ptr<rt::physics::Shape> shape = rt::physics::Shape::polygon(outlineOf(tile.shapeIndex));
  shape->setSensor(material.isSensor);
  shape->setFluid(material.isFluid);
  body->setPosition({double(tile.x), double(tile.y)});
  body->addShape(std::move(shape));
  body->record().isGround = true;
  if (material.physicCbType) body->addCallbackType(*material.physicCbType);
  if (material.physicMaterial) body->setMaterial(material.physicMaterial);
  // The room takes ownership; the tile's pointer is valid only until the room releases its bodies.
  tile.body = &room.adoptBody(std::move(body));
}
