#include <gtest/gtest.h>

#include "DisplayTestSupport.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/Graphics.hpp"
#include "runtime/display/Shape.hpp"

namespace {

using namespace display_test;

TEST(Graphics, OutlinesOfOneFillCombineEvenOddWhileSeparateFillsStack) {
  rt::Shape shape;
  rt::Graphics& g = shape.graphics();
  g.beginFill(0xFF0000);  // a frame: the inner square is a hole
  g.drawRect(0, 0, 30, 30);
  g.drawRect(10, 10, 10, 10);
  g.endFill();
  g.beginFill(0x0000FF);  // a second fill over the frame's right part
  g.moveTo(40, 0);
  g.lineTo(60, 0);
  g.lineTo(60, 30);
  g.lineTo(40, 30);  // left open: the fill closes it
  g.endFill();
  g.beginFill(0x00FF00);  // a star drawn as one outline: its centre crosses twice
  g.moveTo(75, 0);
  g.lineTo(84, 28);
  g.lineTo(61, 11);
  g.lineTo(89, 11);
  g.lineTo(66, 28);
  g.endFill();

  rt::BitmapData bitmap(100, 40);
  bitmap.draw(shape);
  bitmap.writePng(outputPath("graphics_even_odd.png"));
  EXPECT_EQ(bitmap.getPixel32(5, 5), 0xFFFF0000u);
  EXPECT_EQ(bitmap.getPixel32(15, 15), 0u);  // the hole
  EXPECT_EQ(bitmap.getPixel32(50, 15), 0xFF0000FFu);
  EXPECT_EQ(bitmap.getPixel32(75, 15), 0u);          // the star's centre
  EXPECT_EQ(bitmap.getPixel32(75, 5), 0xFF00FF00u);  // one of its points
}

TEST(Graphics, LinesAreStrokedOverTheirFillAndWithoutFillAlone) {
  rt::Shape shape;
  rt::Graphics& g = shape.graphics();
  g.lineStyle(4, 0x000000);
  g.beginFill(0xFFFFFF);
  g.drawRect(10, 10, 20, 20);
  g.endFill();
  g.lineStyle(2, 0xFF00FF, 0.5);
  g.moveTo(40, 10);
  g.curveTo(60, 10, 60, 30);  // a quadratic bend
  g.lineStyle();
  g.moveTo(0, 0);
  g.lineTo(5, 5);  // no line style: draws nothing

  rt::BitmapData bitmap(70, 40);
  bitmap.draw(shape);
  bitmap.writePng(outputPath("graphics_lines.png"));
  EXPECT_EQ(bitmap.getPixel32(10, 20), 0xFF000000u);  // the stroke covers the fill's edge
  EXPECT_EQ(bitmap.getPixel32(20, 20), 0xFFFFFFFFu);
  EXPECT_EQ(bitmap.getPixel32(8, 20), 0xFF000000u);  // half the stroke lies outside
  std::uint32_t bend = bitmap.getPixel32(55, 15);    // on the curve: x = 55 at y ≈ 14.4
  EXPECT_NEAR(alphaOf(bend), 128, 40);
  EXPECT_EQ(bitmap.getPixel32(2, 2), 0u);
}

TEST(Graphics, BoundsWithAndWithoutStrokes) {
  rt::Shape shape;
  shape.graphics().lineStyle(4, 0);
  shape.graphics().beginFill(0x808080);
  shape.graphics().drawRect(0, 0, 10, 20);
  EXPECT_EQ(shape.getBounds(shape), (rt::Rectangle{-2, -2, 14, 24}));
  EXPECT_EQ(shape.getRect(shape), (rt::Rectangle{0, 0, 10, 20}));

  rt::Shape empty;
  EXPECT_TRUE(empty.graphics().empty());
  EXPECT_EQ(empty.getBounds(empty), rt::Rectangle{});
  empty.graphics().lineStyle(1, 0);
  empty.graphics().moveTo(5, 5);  // a pen move draws nothing
  EXPECT_EQ(empty.getBounds(empty), rt::Rectangle{});
}

// A 2 × 2 bitmap, red green / blue white, filling an 8 × 4 rectangle at twice its size.
struct FillCase {
  const char* name;
  bool repeat;
  bool smooth;
  int x, y;
  std::uint32_t expected;  // 0: a blend of two texels, checked below
};

TEST(Graphics, BitmapFillsUnderAMatrixWithAndWithoutRepeatAndSmoothing) {
  rt::BitmapData tile(2, 2);
  tile.setPixel32(0, 0, 0xFFFF0000);
  tile.setPixel32(1, 0, 0xFF00FF00);
  tile.setPixel32(0, 1, 0xFF0000FF);
  tile.setPixel32(1, 1, 0xFFFFFFFF);
  rt::Matrix twice{2, 0, 0, 2, 0, 0};

  const FillCase cases[] = {
      {"nearest texel", true, false, 1, 1, 0xFFFF0000},
      {"nearest at a texel edge", true, false, 2, 1, 0xFF00FF00},
      {"second row", true, false, 1, 3, 0xFF0000FF},
      {"repeats beyond the bitmap", true, false, 5, 1, 0xFFFF0000},
      {"without repeat the edge extends", false, false, 5, 1, 0xFF00FF00},
      {"without repeat the corner extends", false, false, 7, 3, 0xFFFFFFFF},
      {"smoothing blends neighbours", true, true, 2, 1, 0},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Shape shape;
    shape.graphics().beginBitmapFill(tile, twice, c.repeat, c.smooth);
    shape.graphics().drawRect(0, 0, 8, 4);
    rt::BitmapData out(8, 4);
    out.draw(shape);
    std::uint32_t px = out.getPixel32(c.x, c.y);
    if (c.expected) {
      EXPECT_EQ(px, c.expected);
    } else {
      EXPECT_GT(redOf(px), 20);  // part red, part green
      EXPECT_GT(greenOf(px), 20);
      out.writePng(outputPath("graphics_bitmap_fill_smooth.png"));
    }
  }

  // The fill shows later changes to its bitmap, and nothing once the bitmap is disposed.
  rt::Shape live;
  live.graphics().beginBitmapFill(tile, twice);
  live.graphics().drawRect(0, 0, 4, 4);
  tile.setPixel32(0, 0, 0xFF000000);
  rt::BitmapData out(4, 4);
  out.draw(live);
  EXPECT_EQ(out.getPixel32(0, 0), 0xFF000000u);
  tile.dispose();
  rt::BitmapData after(4, 4);
  after.draw(live);
  EXPECT_EQ(after.getPixel32(0, 0), 0u);
}

TEST(Graphics, BitmapFillIsPlacedByItsMatrixNotByTheOutline) {
  rt::BitmapData stripe(4, 1);
  stripe.fillRect({0, 0, 1, 1}, 0xFFFFFFFF);  // only the first texel is white
  rt::Shape shape;
  rt::Matrix shifted{1, 0, 0, 1, 2, 0};  // the bitmap's left pixel lands at x = 2
  shape.graphics().beginBitmapFill(stripe, shifted, true, false);
  shape.graphics().drawRect(0, 0, 8, 1);
  rt::BitmapData out(8, 1);
  out.draw(shape);
  EXPECT_EQ(out.getPixel32(2, 0), 0xFFFFFFFFu);
  EXPECT_EQ(out.getPixel32(6, 0), 0xFFFFFFFFu);  // repeated 4 further on
  EXPECT_EQ(out.getPixel32(3, 0), 0u);
}

}  // namespace
