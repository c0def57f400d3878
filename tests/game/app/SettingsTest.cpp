/*
 * Checks the scales, cell size, scrolling and centre that Settings works out for a range of screen
 * sizes and densities. The results are static members, so each row overwrites those of the row
 * before.
 */
#include <gtest/gtest.h>

#include "game/app/Settings.hpp"

namespace {

TEST(Settings, ViewPortOfEachScreen) {
  struct Row {
    double width, height, dpi;
    double menuScale;
    int cell;
    double gameScale;
    bool scrollX, scrollY;
    double centerX, centerY;
  };
  // In these rows the menu scale is the height over 768, and the game scale is the cell over 52
  // but not below 1: a cell of 72 gives 18/13, a cell of 28 gives 1.
  const Row rows[] = {
      {960, 640, 326, 5.0 / 6, 72, 18.0 / 13, true, true, 480, 320},
      {1024, 768, 132, 1, 52, 1, false, false, 512, 384},
      {2048, 1536, 264, 2, 104, 2, false, false, 1024, 768},
      {1920, 1080, 320, 45.0 / 32, 96, 24.0 / 13, false, true, 960, 540},
      {800, 480, 240, 5.0 / 8, 52, 1, true, true, 400, 240},
      {1024, 600, 160, 25.0 / 32, 52, 1, false, false, 512, 300},
      {320, 240, 120, 5.0 / 16, 28, 1, true, true, 160, 120},
      {481, 321, 326, 321.0 / 768, 72, 18.0 / 13, true, true, 241, 161},  // odd sizes: centre halves round up
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + "@" +
                 std::to_string(int(r.dpi)));
    // Set before initViewPort, which would otherwise run with the previous row's density.
    Settings::screenDPI = r.dpi;
    Settings::initViewPort({0, 0, r.width, r.height});
    EXPECT_DOUBLE_EQ(Settings::menuScale, r.menuScale);
    EXPECT_EQ(Settings::cellSize(r.width, r.height, r.dpi), r.cell);
    EXPECT_DOUBLE_EQ(Settings::gameScale, r.gameScale);
    EXPECT_EQ(Settings::scrollX, r.scrollX);
    EXPECT_EQ(Settings::scrollY, r.scrollY);
    EXPECT_EQ(Settings::viewPortCenter.x, r.centerX);
    EXPECT_EQ(Settings::viewPortCenter.y, r.centerY);
    EXPECT_EQ(Settings::viewPort.width, r.width);
    EXPECT_EQ(Settings::viewPort.height, r.height);
  }
}

}  // namespace
