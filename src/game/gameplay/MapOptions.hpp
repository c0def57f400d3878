#pragma once
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/data/KP_Size.hpp"

// The game's map: rooms of 20 by 15 cells of 52 pixels, shown room by room, one objects-grid
// cell per room, tiles merged into physics outlines.
class MapOptions : public KP_MapOptions {
 public:
  static constexpr std::uint32_t ROOM_COLS = 20;
  static constexpr std::uint32_t ROOM_ROWS = 15;
  static constexpr std::int32_t CELL_SIZE = 52;
  static constexpr double ROOM_WIDTH = ROOM_COLS * CELL_SIZE;   // 1040
  static constexpr double ROOM_HEIGHT = ROOM_ROWS * CELL_SIZE;  // 780

  MapOptions() {
    roomCols = ROOM_COLS;
    roomRows = ROOM_ROWS;
    cellSize = CELL_SIZE;
    backgroundColor = 0x666666;
    freeScrollMode = false;
    useShapeComposer = true;
    viewPort = rt::Rectangle{0, 0, ROOM_WIDTH, ROOM_HEIGHT};
    objectsCellSize = KP_Size(ROOM_WIDTH, ROOM_HEIGHT);
  }
};
