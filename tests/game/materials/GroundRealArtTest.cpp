// test program: real_art
// The room of ground and spikes with the game's own art library, in a program of its own (the
// main art library is chosen once per program): both back ends must agree, and the pictures
// are written for a look.
#include <gtest/gtest.h>

#define GAMETEST_ART_LIBRARY KOVRA_ASSETS "/art/library.xml"
#include <filesystem>

#include "game/support/GroundRoomScene.hpp"
#include "runtime/gpu/PngFile.hpp"

namespace {

using GroundRoomScene = gametest::GroundRoomScene;

TEST_F(GroundRoomScene, TheGamesArtLooksTheSameOnBothBackEnds) {
  const rt::ArgbImage gpuPicture = draw(true);
  const rt::ArgbImage bmdPicture = draw(false);
  std::filesystem::create_directories(KOVRA_TEST_OUTPUT);
  rt::writePng(gpuPicture, gametest::outputPath("ground-room-real-art-gpu.png"));
  rt::writePng(bmdPicture, gametest::outputPath("ground-room-real-art-display-list.png"));
  // Drawn art has soft edges and fine detail everywhere: the back ends may sample it a level
  // or two apart, but never show different art.
  int compared = 0;
  EXPECT_EQ(gametest::differingOffEdge(gpuPicture, bmdPicture, 24, compared), 0)
      << "both pictures are in " << KOVRA_TEST_OUTPUT;
  EXPECT_GT(compared, gpuPicture.width * gpuPicture.height / 2);
  // The sky stays empty and the ground is drawn.
  EXPECT_EQ(gametest::rgbAt(gpuPicture, 26, 26), 0u);
  EXPECT_NE(gametest::rgbAt(gpuPicture, 390, 338), 0u);
  EXPECT_NE(gametest::rgbAt(bmdPicture, 390, 338), 0u);
}

}  // namespace
