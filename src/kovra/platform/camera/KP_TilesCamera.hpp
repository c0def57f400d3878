#pragma once
#include <cstdint>
#include <vector>

#include "kovra/platform/camera/KP_CameraEngine.hpp"

class KP_CellBounds;
class KP_Core;
class KP_Map;
class KP_MapOptions;
class KP_Room;
class KP_SimpleTileMaterial;
class KP_Tile;
namespace rt::physics {
class Body;
}

// The camera engine of the map's tiles. It keeps on stage the views of the tiles whose cells lie
// in a range around the view bounds (one cell beyond them on every side, never below cell 0),
// numbers them per material layer for depth sorting, shows room backgrounds in the camera's
// background layer and keeps the tile bodies that play needs in the physics space:
//   - free scroll: the bodies of the tiles on stage; every room in range shows its background;
//   - room by room (the game's mode): the bodies of every tile of the core's current room and
//     its eight neighbours, whatever is on stage; only the current room's background shows.
// Ranges are in map-wide cells (column = room column * roomCols + column in the room); tile
// ranges include their first and exclude their last column and row, room ranges include both.
class KP_TilesCamera : public KP_CameraEngine {
 public:
  KP_Map* map;
  KP_Core* core;
  const KP_MapOptions* mapOptions;
  // The core's vector: materials registered later are seen.
  const std::vector<KP_SimpleTileMaterial*>* materials;
  KP_Layer* backgroundLayer;
  bool freeScroll;
  // A body the room step put into the space, with its id, which tells it from a later body at
  // the same address (a room whose physics is built again frees its old bodies).
  struct AddedBody {
    rt::physics::Body* body;
    std::uint64_t id;
  };

  KP_Room* currentRoom = nullptr;      // room by room: the room whose background is shown
  std::vector<AddedBody> addedBodies;  // room by room: the bodies the room step added
  KP_CellBounds* cells;                // the current tile range
  KP_CellBounds* rooms;                // the rooms it covers, both ends included

  KP_TilesCamera(KP_Camera& camera, const std::vector<KP_SimpleTileMaterial*>& materials, KP_Core& core);
  ~KP_TilesCamera() override;

  // Forgets the current room, the recorded bodies and the shown room backgrounds (the bodies
  // stay in the space: their rooms take them out when they are disposed).
  void clear() override;
  // The streaming of one frame. An update whose range is the last one's does nothing but clear
  // the material layers' resort flags, unless forced.
  void update(bool forced);
  void addPhysicBody(rt::physics::Body& body);
  void removePhysicBody(rt::physics::Body& body);

  // The in-room range of a room from `cells`: first values inclusive, last exclusive, clamped
  // to the room.
  void calculateRoomCells(std::uint32_t roomCol, std::uint32_t roomRow, KP_CellBounds& inRoomCells) const;
  // The tile range of the view bounds, into `range`.
  void calculateCells(KP_CellBounds& range) const;

 private:
  void calculateRooms();
  void checkTilesForRemove();
  void clearMaterialIndexes();
  void checkTilesForAdd();
  void checkTilesPhysic();
  void checkRoomsForRemove();
  void checkRoomsForAdd();
  void updateCurrentRoomBackground();
  void updateRoomsPhysic();
  void takeOutAddedBodies();
  void removeTile(KP_Tile& tile);
  void addTile(KP_Tile& tile);
  void addRoom(KP_Room& room);
  void removeRoom(KP_Room& room);
  bool roomInRange(const KP_Room& room) const;
};
