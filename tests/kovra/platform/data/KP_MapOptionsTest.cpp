/*
 * Checks the defaults of the map options and the room size that init() derives from them; init()
 * has to run after the columns, rows and cell size are set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kovra/platform/data/KP_MapOptions.hpp"

namespace {

TEST(KP_MapOptions, InitSizesRoomsInWholePixels) {
  struct Case {
    std::uint32_t cols, rows;
    double cellSize;
    std::uint32_t width, height;
  };
  // The product is cut, not the cell size: 15 * 51.7 = 775.5 gives 775, while 15 * 51 would give
  // 765.
  const Case cases[] = {{20, 15, 52, 1040, 780}, {20, 15, 51.7, 1034, 775}, {0, 0, 52, 0, 0}};
  for (const Case& c : cases) {
    KP_MapOptions options;
    options.roomCols = c.cols;
    options.roomRows = c.rows;
    options.cellSize = c.cellSize;
    options.init();
    EXPECT_EQ(options.roomWidth, c.width) << c.cellSize;
    EXPECT_EQ(options.roomHeight, c.height) << c.cellSize;
  }
}

TEST(KP_MapOptions, StartsUnsizedWithTheDefaults) {
  KP_MapOptions options;
  EXPECT_TRUE(std::isnan(options.cellSize));
  options.init();  // an unset cell size gives no room size rather than garbage
  EXPECT_EQ(options.roomWidth, 0u);
  EXPECT_FALSE(options.useShapeComposer);
  EXPECT_EQ(options.cameraMode, 1);
  EXPECT_EQ(options.backgroundColor, 0x666666u);
  EXPECT_TRUE(options.freeScrollMode);
  EXPECT_EQ(options.scaleCoeff, 1);
}

}  // namespace
