// The room of ground and spikes drawn on the GPU and on the display list: the two pictures must
// agree, and sampled pixels show the right art at the right cell.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/support/GroundRoomScene.hpp"
#include "runtime/gpu/PngFile.hpp"

namespace {

using GroundRoomScene = gametest::GroundRoomScene;

TEST_F(GroundRoomScene, BothBackEndsDrawTheSameGroundAndSpikes) {
  const rt::ArgbImage gpuPicture = draw(true);
  const rt::ArgbImage bmdPicture = draw(false);
  // The pictures are written before the first check, so a failing run leaves both of them to look
  // at.
  std::filesystem::create_directories(KOVRA_TEST_OUTPUT);
  rt::writePng(gpuPicture, gametest::outputPath("ground-room-gpu.png"));
  rt::writePng(bmdPicture, gametest::outputPath("ground-room-display-list.png"));

  struct Sample {
    int x, y;
    std::uint32_t rgb;
    const char* what;
  };
  // A cell is 52 pixels wide, so (182, 108) lies in column 3, row 2, just 4 pixels below the
  // cell's top. Quarters are 26 pixels wide and sampled at their centres: (117, 143) is 13 and 39
  // pixels into cell (2, 2). The texture repeats every 4 cells and the stones every 2. Cell (7, 6)
  // therefore shows texture cell (7 % 4, 6 % 4) = (3, 2), and cell (3, 6) shows stones cell (1,
  // 0).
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
    // Each back end is held against the expected colour on its own. Comparing the two pictures
    // with each other would not notice a mistake that both of them share.
    EXPECT_TRUE(gametest::near(gametest::rgbAt(gpuPicture, s.x, s.y), s.rgb, 3))
        << "GPU: " << s.what << std::hex << " 0x" << gametest::rgbAt(gpuPicture, s.x, s.y);
    EXPECT_TRUE(gametest::near(gametest::rgbAt(bmdPicture, s.x, s.y), s.rgb, 3))
        << "display list: " << s.what << std::hex << " 0x" << gametest::rgbAt(bmdPicture, s.x, s.y);
  }
  // Away from colour edges the pictures agree; on them the GPU's bilinear sampling may blend a
  // pixel differently.
  int compared = 0;
  // The call also reports in compared how many pixels took part, since those at colour edges are
  // left out.
  const int differing = gametest::differingOffEdge(gpuPicture, bmdPicture, 8, compared);
  EXPECT_EQ(differing, 0) << "both pictures are in " << KOVRA_TEST_OUTPUT;
  // Without this floor the check above would pass even if hardly a pixel had been compared. The
  // multiplication comes before the division because 8 / 10 alone is 0 in integers.
  EXPECT_GT(compared, gpuPicture.width * gpuPicture.height * 8 / 10);
}

}  // namespace
