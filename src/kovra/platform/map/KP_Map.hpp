#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "runtime/lang/EventDispatcher.hpp"
#include "runtime/physics/Vec2.hpp"

class KP_CellPoint;
class KP_MapOptions;
class KP_Room;
class KP_Tile;

// The level's map: a grid of room slots, each empty or holding a room, and the building of the
// rooms' tile bodies (merged outlines through the shape composer, or one body per tile). Bodies
// are built but never put into a physics space.
class KP_Map : public rt::EventDispatcher {
  KOVRA_CLASS("kovra.platform.map::KP_Map", rt::EventDispatcher)
 public:
  std::uint32_t cols = 0;
  std::uint32_t rows = 0;
  // Indexed [column][row], null in an empty slot; empty before the first init and after clear.
  std::vector<std::vector<KP_Room*>> rooms;

  // The options must outlive the map.
  explicit KP_Map(const KP_MapOptions& mapOptions);

  // An empty grid of the size, then "change". The rooms of an earlier grid are not disposed.
  virtual void init(std::uint32_t cols, std::uint32_t rows);
  // Disposes every room and drops the grid; cols and rows stay.
  virtual void clear();
  virtual void setSize(std::uint32_t cols, std::uint32_t rows);
  // A new room in an empty slot, sized and placed by the map options. Throws the core error of
  // cannotCreateRoom outside the grid and of roomIsNotEmpty on a taken slot.
  virtual KP_Room* addRoom(std::uint32_t col, std::uint32_t row);
  virtual KP_Room* getRoom(std::uint32_t col, std::uint32_t row) const;
  virtual KP_Room* getRoomByCell(const KP_CellPoint& cell) const;
  // The tile physics of every room, column by column.
  virtual void createMapPhysic();
  // Builds one room's tile physics (again), then marks it created. A room whose build fails
  // keeps no body.
  void createRoomPhysic(KP_Room& room);
  virtual bool existRoom(std::uint32_t col, std::uint32_t row) const;

 private:
  void createTileBody(KP_Room& room, KP_Tile& tile);
  const std::vector<rt::physics::Vec2>& outlineOf(std::uint32_t shapeIndex);

  std::array<std::optional<std::vector<rt::physics::Vec2>>, KP_TileShapeType::TOTAL_SHAPES> outlines_;
  const KP_MapOptions* mapOptions_;
};
