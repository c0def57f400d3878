// A small room of ground (a platform, a lone tile, a mass with a gap, stones) and spikes of
// every side, drawn on the GPU and on the display list: the two pictures must agree, and
// sampled pixels show the right art at the right cell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/materials/GroundFront_1.hpp"
#include "game/materials/SpikesMaterial.hpp"
#include "game/support/FixtureArt.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/gpu/Container.hpp"
#include "runtime/gpu/PngFile.hpp"

namespace {

// The room as a level file spells it: one tile code per cell ("." for none), ground and spikes
// on separate layers.
const std::vector<std::string> kGround = {
    "..........",  //
    "..........",  //
    "..AAA..A..",  //
    "..........",  //
    "..........",  //
    "AAAAAAAAAA",  //
    "AAaaA.AAAA",  // "a": stones
    "AAAAAAaAAA",
};
const std::vector<std::string> kSpikes = {
    "..........",  //
    "..........",  //
    "..........",  //
    "...U......",  // hanging under the platform
    "....DDL.R.",  // standing on the floor, and one of each side
    "..........",  //
    "..........",  //
    "..........",
};

std::string groundCode(char c) { return c == 'a' ? "AIa" : "Aba"; }
std::string spikesCode(char c) {
  return std::string("D") + (c == 'L' ? 'c' : c == 'R' ? 'd' : c == 'U' ? 'e' : 'f') + "a";
}

std::uint32_t rgbAt(const rt::ArgbImage& image, int x, int y) { return image.at(x, y) & 0xFFFFFFu; }

bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {16, 8, 0})
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
  return true;
}

// True when a colour changes within `radius` pixels of (x, y).
bool onEdge(const rt::ArgbImage& image, int x, int y, int radius) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < image.width && ny < image.height &&
          !near(rgbAt(image, nx, ny), rgbAt(image, x, y), 8))
        return true;
    }
  return false;
}

class GroundRoomPicture : public testing::Test {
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

TEST_F(GroundRoomPicture, BothBackEndsDrawTheSameGroundAndSpikes) {
  const rt::ArgbImage gpuPicture = draw(true);
  const rt::ArgbImage bmdPicture = draw(false);
  std::filesystem::create_directories(KOVRA_TEST_OUTPUT);
  rt::writePng(gpuPicture, gametest::outputPath("ground-room-gpu.png"));
  rt::writePng(bmdPicture, gametest::outputPath("ground-room-display-list.png"));

  struct Sample {
    int x, y;
    std::uint32_t rgb;
    const char* what;
  };
  const Sample samples[] = {
      {182, 108, 0x00FF00, "platform middle: Grass_C_1 (column 3)"},
      {182, 101, 0x00FF00, "grass above the platform's cell"},
      {130, 108, 0x408000, "platform left end: Grass_L"},
      {102, 108, 0x408000, "Grass_L beyond the cell's left edge"},
      {262, 108, 0x80C000, "Grass_R beyond the platform's right edge"},
      {117, 143, 0xC00000, "platform left tile, left-lower quarter: Ground_F"},
      {169, 143, 0xC06000, "platform middle tile, left-lower quarter: Ground_H"},
      {169, 124, 0xFF8000, "platform middle tile, left-upper quarter: Ground_H"},
      {390, 108, 0x80FF80, "lone tile: Grass_F"},
      {362, 108, 0x80FF80, "Grass_F beyond the lone tile"},
      {403, 143, 0xA00000, "lone tile, right-lower quarter: Ground_F"},
      {390, 338, 0x8C6478, "inner tile (7, 6): texture cell (3, 2)"},
      {130, 338, 0xFF00FF, "stones tile (2, 6): stones cell (0, 0)"},
      {114, 352, 0x646478, "stones tile (2, 6) between the stones: texture cell (2, 2)"},
      {182, 338, 0xC300FF, "stones tile (3, 6): stones cell (1, 0)"},
      {247, 299, 0x00A0A0, "corner of the gap: Ground_A"},
      {273, 299, 0xC06000, "above the gap: Ground_H's lower quarter"},
      {286, 338, 0x000000, "the gap"},
      {13, 280, 0xFF8000, "column 0 runs on into the border: Ground_H"},
      {26, 264, 0x408000, "column 0 starts a strip: Grass_L"},
      {507, 325, 0x7000E0, "right edge of the mass: Ground_V"},
      {377, 403, 0xC06000, "bottom edge of the mass: Ground_H"},
      {338, 266, 0x00FF00, "Grass_C_1 at column 6"},
      {390, 266, 0x00D000, "Grass_C_2 at column 7"},
      {442, 266, 0x00A000, "Grass_C_3 at column 8"},
      {234, 248, 0xFFFF00, "spikes standing on the floor: Spikes_D"},
      {234, 215, 0x000000, "above the standing spikes"},
      {182, 166, 0xFFC000, "spikes hanging: Spikes_U"},
      {182, 196, 0x000000, "below the hanging spikes"},
      {322, 234, 0xC0FF00, "left-half spikes: Spikes_L"},
      {350, 234, 0x000000, "right of the left-half spikes"},
      {456, 234, 0xFF60A0, "right-half spikes: Spikes_R"},
  };
  for (const Sample& s : samples) {
    EXPECT_TRUE(near(rgbAt(gpuPicture, s.x, s.y), s.rgb, 3))
        << "GPU: " << s.what << std::hex << " 0x" << rgbAt(gpuPicture, s.x, s.y);
    EXPECT_TRUE(near(rgbAt(bmdPicture, s.x, s.y), s.rgb, 3))
        << "display list: " << s.what << std::hex << " 0x" << rgbAt(bmdPicture, s.x, s.y);
  }
  // Away from colour edges the pictures agree; on them the GPU's bilinear sampling may blend a
  // pixel differently.
  int differing = 0, compared = 0;
  for (int y = 0; y < gpuPicture.height; ++y)
    for (int x = 0; x < gpuPicture.width; ++x) {
      if (onEdge(bmdPicture, x, y, 1)) continue;
      ++compared;
      if (!near(rgbAt(gpuPicture, x, y), rgbAt(bmdPicture, x, y), 8) && ++differing <= 5)
        ADD_FAILURE() << "the back ends differ at (" << x << ", " << y << ")";
    }
  EXPECT_EQ(differing, 0) << "both pictures are in " << KOVRA_TEST_OUTPUT;
  EXPECT_GT(compared, gpuPicture.width * gpuPicture.height * 8 / 10);
}

}  // namespace
