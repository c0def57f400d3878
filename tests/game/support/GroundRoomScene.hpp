#pragma once
// A small room of ground (a platform, a lone tile, a mass with a gap, stones) and spikes of
// every side, as a level would have it, drawn on either back end; and the comparison of two
// pictures away from their colour edges.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/materials/GroundFront_1.hpp"
#include "game/materials/SpikesMaterial.hpp"
#include "game/support/FixtureArt.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/gpu/Container.hpp"

namespace gametest {

// The room as a level file spells it: one tile code per cell ("." for none), ground and spikes
// on separate layers.
inline const std::vector<std::string> kGround = {
    "..........",  //
    "..........",  //
    "..AAA..A..",  //
    "..........",  //
    "..........",  //
    "AAAAAAAAAA",  //
    "AAaaA.AAAA",  // "a": stones
    "AAAAAAaAAA",
};
inline const std::vector<std::string> kSpikes = {
    "..........",  //
    "..........",  //
    "..........",  //
    "...U......",  // hanging under the platform
    "....DDL.R.",  // standing on the floor, and one of each side
    "..........",  //
    "..........",  //
    "..........",
};

inline std::string groundCode(char c) { return c == 'a' ? "AIa" : "Aba"; }
inline std::string spikesCode(char c) {
  return std::string("D") + (c == 'L' ? 'c' : c == 'R' ? 'd' : c == 'U' ? 'e' : 'f') + "a";
}

inline std::uint32_t rgbAt(const rt::ArgbImage& image, int x, int y) { return image.at(x, y) & 0xFFFFFFu; }

inline bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {16, 8, 0})
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
  return true;
}

// True when a colour changes within `radius` pixels of (x, y).
inline bool onEdge(const rt::ArgbImage& image, int x, int y, int radius) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < image.width && ny < image.height &&
          !near(rgbAt(image, nx, ny), rgbAt(image, x, y), 8))
        return true;
    }
  return false;
}

class GroundRoomScene : public testing::Test {
 protected:
  // Builds the room on the active back end, row by row as the level loader does.
  std::vector<KP_Tile*> build(KP_Room* room) {
    std::vector<KP_Tile*> tiles;
    for (std::uint32_t row = 0; row < kGround.size(); ++row)
      for (std::uint32_t col = 0; col < kGround[row].size(); ++col)
        if (kGround[row][col] != '.')
          tiles.push_back(ground.createTileByCode(groundCode(kGround[row][col]), room, col, row));
    for (std::uint32_t row = 0; row < kSpikes.size(); ++row)
      for (std::uint32_t col = 0; col < kSpikes[row].size(); ++col)
        if (kSpikes[row][col] != '.')
          tiles.push_back(spikes.createTileByCode(spikesCode(kSpikes[row][col]), room, col, row));
    return tiles;
  }

  // The room drawn on one back end, ground below spikes as their layers are.
  rt::ArgbImage draw(bool gpu) {
    gametest::BackEnd backEnd(gpu);
    KP_Room* room = KP_Room::create(0, 0);
    room->initTiles(options.roomCols, options.roomRows);
    room->initPosition(options.roomWidth, options.roomHeight);
    const std::vector<KP_Tile*> tiles = build(room);
    rt::ArgbImage picture;
    if (gpu) {
      rt::gpu::Container layer;
      for (KP_Tile* tile : tiles) layer.addChild(tile->gpuView);
      rt::gpu::GpuStage& stage = gametest::FixtureArt::get().stage();
      stage.addChild(&layer);
      picture = stage.renderToImage();
      stage.removeChild(&layer);
    } else {
      gametest::DisplayPicture display;
      rt::Sprite layer;
      for (KP_Tile* tile : tiles) layer.addChild(*tile->bmdView);
      display.stage().addChild(layer);
      picture = display.stage().render();
      display.stage().removeChild(layer);
    }
    room->dispose();
    return picture;
  }

  KP_MapOptions options = gametest::gameOptions();
  GroundFront_1 ground;
  SpikesMaterial spikes;

  void SetUp() override { ground.mapOptions = spikes.mapOptions = &options; }
};

// How many pixels away from colour edges differ by more than `tolerance`; the first few are
// reported.
inline int differingOffEdge(const rt::ArgbImage& a, const rt::ArgbImage& b, int tolerance, int& compared) {
  int differing = 0;
  compared = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (onEdge(b, x, y, 1)) continue;
      ++compared;
      if (!near(rgbAt(a, x, y), rgbAt(b, x, y), tolerance) && ++differing <= 5)
        ADD_FAILURE() << "the back ends differ at (" << x << ", " << y << ")";
    }
  return differing;
}

}  // namespace gametest
