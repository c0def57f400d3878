/*
 * Shared ground for tests that merge the tiles of a room into physics outlines. Tiles go into the
 * room first, and compose then runs over the whole room and divides every point by the cell size,
 * so expectations read in cells and not in pixels. A test that needs a fresh room halfway disposes
 * the old one and calls SetUp again.
 */
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "../MapFixtures.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/composer/KP_ShapeComposer.hpp"

namespace map_test {

struct Placed {
  // A tile of shape `shape` at cell (col, row).

  std::uint32_t col;
  std::uint32_t row;
  std::uint32_t shape;
};

using CellOutline = std::vector<std::pair<double, double>>;

// A 20 by 15 room of the game's options at (0, 0) and one material with physics.
class ComposerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KP_View::gpuMode = true;
    room = KP_Room::create(0, 0);
    room->initTiles(options.roomCols, options.roomRows);
    room->initPosition(options.roomWidth, options.roomHeight);
  }
  void TearDown() override { room->dispose(); }

  std::vector<KP_Tile*> place(KP_SimpleTileMaterial& material, std::initializer_list<Placed> tiles) {
    std::vector<KP_Tile*> made;
    // Keeps the order of the list, so a test can index the result by the position it wrote the
    // tile at.
    for (const Placed& p : tiles) made.push_back(material.createTile(room, p.col, p.row, p.shape, 0));
    return made;
  }

  // The outlines in cell units.
  std::vector<CellOutline> compose(bool debugMode = false) {
    std::vector<CellOutline> outlines;
    for (const auto& outline : KP_ShapeComposer::compose(*room, options, debugMode)) {
      CellOutline cells;
      for (const auto& p : outline) cells.emplace_back(p.x / options.cellSize, p.y / options.cellSize);
      outlines.push_back(std::move(cells));
    }
    return outlines;
  }

  KP_MapOptions options = gameOptions(true);
  RecordingMaterial ground{"Ground_1", "A", true, options};
  RecordingMaterial spikes{"Spikes", "D", true, options};
  KP_Room* room = nullptr;
};

}  // namespace map_test
