/*
 * Applies pixel filters to bitmaps directly and to display objects as they are drawn, then reads
 * pixels back as straight ARGB. Both routes should agree, and the glow test compares them pixel by
 * pixel. Colour is checked with a small tolerance where rounding between straight and
 * premultiplied values can shift it.
 */
#include <gtest/gtest.h>

#include "DisplayTestSupport.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/PixelFilters.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"

namespace {

using namespace display_test;

// Red to green, green to blue, blue to red; alpha kept.
rt::ColorMatrixFilter rotateChannels() {
  // Each group of five numbers makes one result channel, in the order red, green, blue, alpha: a
  // factor for each of the four source channels, then an offset. The first group has its 1 in
  // third place, so red is taken from blue.
  rt::ColorMatrixFilter f;
  f.matrix = {0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0};
  return f;
}

TEST(ColorMatrixFilter, WorksOnStraightColourAndClamps) {
  struct Case {
    const char* name;
    std::array<double, 20> matrix;
    std::uint32_t in, out;
  };
  // Offsets are on the 0 to 255 scale: 0x80 is 128, and 128 + 200 = 328 clamps to 255. For the
  // grey, 0.3 * 255 = 76.5, which rounds to 77, or 0x4D. The half-transparent case keeps a full
  // 255 in its moved channel, which shows that the factors work on unpremultiplied colour.
  const Case cases[] = {
      {"identity", {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}, 0xFF336699, 0xFF336699},
      {"channels move on a half-transparent pixel",
       {0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0},
       0x80FF0000,
       0x8000FF00},
      {"offsets clamp at 255",
       {1, 0, 0, 0, 200, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0},
       0xFF800000,
       0xFFFF0000},
      {"negative results clamp at 0",
       {-1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0},
       0xFF8040C0,
       0xFF0040C0},
      {"alpha from an offset",
       {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 255},
       0x00000000,
       0xFF000000},
      {"grey from luminance",
       {0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, 0, 0.3, 0.59, 0.11, 0, 0, 0, 0, 0, 1, 0},
       0xFFFF0000,
       0xFF4D4D4D},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::BitmapData bitmap(3, 1, c.in);
    rt::ColorMatrixFilter f;
    f.matrix = c.matrix;
    // Source and target are the same bitmap here, so the filter must cope with writing over what
    // it reads.
    bitmap.applyFilter(bitmap, bitmap.rect(), {0, 0}, f);
    std::uint32_t got = bitmap.getPixel32(1, 0);
    EXPECT_EQ(alphaOf(got), alphaOf(c.out));
    EXPECT_NEAR(redOf(got), redOf(c.out), 2);
    EXPECT_NEAR(greenOf(got), greenOf(c.out), 2);
    EXPECT_NEAR(blueOf(got), blueOf(c.out), 2);
  }
}

TEST(ColorMatrixFilter, AppliesToARegionOfABitmapMovedToADestination) {
  rt::BitmapData source(4, 4, 0xFFFF0000);
  rt::BitmapData target(4, 4, 0xFF000000);
  // Of the columns -1 and 0, only 0 exists in the source. It is the second column of the
  // rectangle, so it lands at x = 2 + 1 = 3, and column 2 keeps its black.
  target.applyFilter(source, {-1, 0, 2, 2}, {2, 2}, rotateChannels());
  // The rectangle's part beyond the source's left edge is dropped; the rest keeps its place.
  EXPECT_EQ(target.getPixel32(3, 2), 0xFF00FF00u);
  EXPECT_EQ(target.getPixel32(3, 3), 0xFF00FF00u);
  EXPECT_EQ(target.getPixel32(2, 2), 0xFF000000u);
  EXPECT_EQ(target.getPixel32(1, 1), 0xFF000000u);
}

TEST(Filters, AFilterListRunsOnTheObjectAndItsChildrenAsOnePicture) {
  rt::Sprite group;
  rt::Shape red, blue;
  red.graphics().beginFill(0xFF0000);
  red.graphics().drawRect(0, 0, 10, 10);
  blue.graphics().beginFill(0x0000FF);
  blue.graphics().drawRect(10, 0, 10, 10);
  group.addChild(red);
  group.addChild(blue);
  group.setFilters({rotateChannels()});
  group.setAlpha(0.5);  // alpha of the drawn root is not applied by BitmapData::draw
  // The extra parent makes the group a child of what is drawn, so that its alpha takes part.
  rt::Sprite holder;
  holder.addChild(group);

  rt::BitmapData out(30, 12);
  out.draw(holder, rt::Matrix{1, 0, 0, 1, 5, 1});
  out.writePng(outputPath("filter_color_matrix_list.png"));
  // The offset of 5 puts the red square at x 5 to 15 and the blue one at 15 to 25, so these two
  // points lie well inside each.
  std::uint32_t left = out.getPixel32(8, 5), right = out.getPixel32(18, 5);
  EXPECT_NEAR(alphaOf(left), 128, 1);  // the child's alpha applies to the filtered picture
  EXPECT_EQ(greenOf(left), 255);
  EXPECT_EQ(redOf(left), 0);
  EXPECT_EQ(redOf(right), 255);
  EXPECT_EQ(out.getPixel32(2, 5), 0u);
}

TEST(Filters, GlowIsABlurredTintedAlphaUnderTheSource) {
  rt::Shape dot;
  dot.graphics().beginFill(0xFFFFFF);
  dot.graphics().drawRect(0, 0, 10, 10);
  rt::GlowFilter glow;
  glow.color = 0x00FF00;
  glow.blurX = glow.blurY = 6;
  glow.strength = 2;
  dot.setFilters({glow});
  rt::Sprite holder;
  holder.addChild(dot);
  rt::BitmapData out(40, 40);
  out.draw(holder, rt::Matrix{1, 0, 0, 1, 15, 15});
  out.writePng(outputPath("filter_glow.png"));

  EXPECT_EQ(out.getPixel32(20, 20), 0xFFFFFFFFu);  // the source on top, untouched
  // The square starts at x = 15, so these samples lie one and three pixels outside its left edge.
  std::uint32_t near = out.getPixel32(14, 20), far = out.getPixel32(12, 20);
  EXPECT_EQ(redOf(near), 0);
  EXPECT_EQ(greenOf(near), 255);
  EXPECT_GT(alphaOf(near), 150);
  EXPECT_LT(alphaOf(far), alphaOf(near));  // fades with distance
  EXPECT_GT(alphaOf(far), 0);
  EXPECT_EQ(out.getPixel32(5, 20), 0u);  // beyond the blur
  // Both points are inside the opaque square, where the glow beneath must not show through.
  EXPECT_EQ(out.getPixel32(15 + 5, 15 + 5), out.getPixel32(15 + 4, 15 + 5));

  // The same glow on a bitmap of the same shape gives the same pixels.
  rt::BitmapData plain(40, 40);
  plain.fillRect({15, 15, 10, 10}, 0xFFFFFFFF);
  plain.applyFilter(plain, plain.rect(), {0, 0}, glow);
  EXPECT_EQ(plain.getPixel32(14, 20), near);
  EXPECT_EQ(plain.getPixel32(12, 20), far);
}

TEST(PixelFilters, PremultiplyRoundTrips) {
  for (std::uint32_t argb : {0xFF123456u, 0x80FF8000u, 0x01FFFFFFu, 0u}) {
    std::uint32_t back = rt::unpremultiply(rt::premultiply(argb));
    EXPECT_EQ(alphaOf(back), alphaOf(argb));
    // At low alpha the premultiplied channels have few steps left (at alpha 1 just 0 and 1), so
    // colour cannot be expected to survive and alpha alone is compared.
    if (alphaOf(argb) >= 0x80) {
      EXPECT_NEAR(redOf(back), redOf(argb), 1);
    }
  }
}

}  // namespace
