/*
 * Draws text fields into bitmaps and judges them by where ink appears, not by exact glyph shapes.
 * Measured text sizes are held to loose ranges, while the box edges are checked to the pixel.
 */
#include <gtest/gtest.h>

#include "DisplayTestSupport.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"

namespace {

using namespace display_test;

// Leftmost and rightmost columns with ink, or {-1, -1}.
std::pair<int, int> inkColumns(const rt::BitmapData& b) {
  // Columns are scanned from left to right and left at their first inked pixel, so first is set
  // once and last keeps moving to the newest inked column.
  int first = -1, last = -1;
  for (int x = 0; x < b.width(); ++x)
    for (int y = 0; y < b.height(); ++y)
      if (alphaOf(b.getPixel32(x, y)) > 0) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// The bitmap is 20 pixels larger than the box to the right and below, so ink that escapes the box
// would be seen. The holder dies on return, which leaves the field without a parent and free to be
// drawn again.
std::unique_ptr<rt::BitmapData> drawn(rt::TextField& field, const char* png) {
  auto out = std::make_unique<rt::BitmapData>(static_cast<int>(field.boxWidth()) + 20,
                                              static_cast<int>(field.boxHeight()) + 20);
  rt::Sprite holder;
  holder.addChild(field);
  out->draw(holder);
  out->writePng(outputPath(png));
  return out;
}

TEST(TextField, DrawsItsTextInItsColourInsideItsBoxAtItsAlignment) {
  struct Case {
    const char* name;
    rt::TextField::Align align;
    bool wrap;
    int minLeft, maxRight;  // where the ink may lie
  };
  // The ranges allow for a text up to 60 wide in a box of 200: centred on 100, it spans 70 to 130.
  const Case cases[] = {
      {"left", rt::TextField::Align::Left, false, 2, 60},
      {"right", rt::TextField::Align::Right, false, 140, 198},
      {"centre", rt::TextField::Align::Center, false, 70, 130},
      {"right, wrapping", rt::TextField::Align::Right, true, 140, 198},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::TextField field;
    field.setText("Play");
    field.setFont("DejaVu Sans");
    field.setSize(20);
    field.setTextColor(0xCC0000);
    field.setWidth(200);
    field.setHeight(40);
    field.setAlign(c.align);
    field.setWordWrap(c.wrap);
    EXPECT_GT(field.textWidth(), 30);
    EXPECT_LT(field.textWidth(), 60);
    auto out = drawn(field, "text_align.png");
    auto [left, right] = inkColumns(*out);
    EXPECT_GE(left, c.minLeft);
    EXPECT_LE(right, c.maxRight);
    // Some pixel is the text's colour, fully covered.
    bool solid = false;
    for (int x = left; x <= right && !solid; ++x)
      for (int y = 0; y < 40 && !solid; ++y) solid = out->getPixel32(x, y) == 0xFFCC0000u;
    EXPECT_TRUE(solid);
  }
}

TEST(TextField, WrapsAtTheBoxWidthAndClipsToTheBox) {
  rt::TextField field;
  field.setText("Level complete! Next level");
  field.setSize(16);
  field.setWidth(90);
  field.setHeight(100);
  // Measured before wrapping is turned on, to serve as the height of a single line. The limit of
  // 2.5 below lies between two lines and three.
  double oneLine = field.textHeight();
  field.setWordWrap(true);
  EXPECT_GT(field.textHeight(), 2.5 * oneLine);  // three lines or more
  EXPECT_LE(field.textWidth(), 90 - 2 * rt::TextField::kGutter);
  EXPECT_EQ(field.getBounds(field), (rt::Rectangle{0, 0, 90, 100}));

  field.setWordWrap(false);  // one long line, cut at the box's right edge
  // The box covers columns 0 to 89 of a bitmap 110 wide, so exactly 89 shows both that the text
  // reaches the edge and that it stops there.
  EXPECT_EQ(inkColumns(*drawn(field, "text_clipped.png")).second, 89);

  rt::TextField script;  // right-to-left text shapes and draws
  script.setText("مرحبا");
  script.setSize(20);
  EXPECT_GT(script.textWidth(), 10);
  EXPECT_GE(inkColumns(*drawn(script, "text_arabic.png")).first, 2);
}

}  // namespace
