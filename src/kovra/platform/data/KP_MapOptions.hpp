#pragma once
#include <cstdint>
#include <limits>
#include <optional>

#include "kovra/platform/data/KP_Size.hpp"
#include "runtime/geom/Rectangle.hpp"
#include "runtime/lang/Object.hpp"

// The map settings of a game: made with no arguments, filled field by field (a game's own
// options class does it in its constructor), then fixed for the life of the game.
class KP_MapOptions : public rt::Object {
  KOVRA_CLASS("kovra.platform.data::KP_MapOptions", rt::Object)
 public:
  std::uint32_t roomCols = 0;                                  // cells per room across
  std::uint32_t roomRows = 0;                                  // cells per room down
  double cellSize = std::numeric_limits<double>::quiet_NaN();  // side of a cell in pixels; unset
  std::optional<rt::Rectangle> viewPort;                       // the play field in pixels
  std::optional<KP_Size> objectsCellSize;                      // cell of the objects grid in pixels
  std::uint32_t backgroundColor = 0x666666;
  bool freeScrollMode = true;
  bool cropFrame = false;
  double scaleCoeff = 1;  // scale of positions in level files
  // Rooms get one body per merged outline of their tiles instead of one body per tile.
  bool useShapeComposer = false;
  std::int32_t cameraMode = 1;  // KP_CameraMode
  std::uint32_t roomWidth = 0;  // pixels; set by init()
  std::uint32_t roomHeight = 0;

  // The room size in whole pixels, from the cells; must run before the first room is placed.
  void init();
};
