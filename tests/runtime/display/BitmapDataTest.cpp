#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DisplayTestSupport.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"

namespace {

using namespace display_test;

TEST(BitmapData, PixelsReadBackUnpremultipliedAndOutsideReadsAreZero) {
  rt::BitmapData bitmap(4, 3, 0xFF102030);
  EXPECT_EQ(bitmap.getPixel32(3, 2), 0xFF102030u);
  bitmap.setPixel32(1, 1, 0x80FF8040);
  std::uint32_t half = bitmap.getPixel32(1, 1);
  EXPECT_EQ(alphaOf(half), 0x80);
  EXPECT_NEAR(redOf(half), 0xFF, 1);
  EXPECT_NEAR(greenOf(half), 0x80, 1);
  EXPECT_NEAR(blueOf(half), 0x40, 1);
  EXPECT_EQ(bitmap.image().at(1, 1) >> 24, 0x80u);  // kept premultiplied
  EXPECT_NEAR(double((bitmap.image().at(1, 1) >> 16) & 0xFF), 0x80, 1);
  bitmap.setPixel32(2, 2, 0x00FFFFFF);  // fully transparent keeps no colour
  EXPECT_EQ(bitmap.getPixel32(2, 2), 0u);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}}) EXPECT_EQ(bitmap.getPixel32(x, y), 0u);
  bitmap.setPixel32(9, 9, 0xFFFFFFFF);  // ignored

  bitmap.fillRect({-5, 1, 7, 10}, 0xFF0000FF);  // cut to the bitmap
  EXPECT_EQ(bitmap.getPixel32(0, 2), 0xFF0000FFu);
  EXPECT_EQ(bitmap.getPixel32(1, 1), 0xFF0000FFu);
  EXPECT_EQ(bitmap.getPixel32(2, 1), 0xFF102030u);
  EXPECT_EQ(bitmap.getPixel32(0, 0), 0xFF102030u);
  EXPECT_EQ(rt::BitmapData(2, 2).getPixel32(0, 0), 0u);  // transparent by default
}

TEST(BitmapData, InvalidSizesAndUseAfterDisposeAreErrors) {
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {rt::BitmapData::kMaxSide + 1, 1}})
    EXPECT_EQ(errorOf([&] { rt::BitmapData b(w, h); }).rfind("BitmapData: invalid size", 0), 0u)
        << w << "x" << h;

  rt::BitmapData bitmap(2, 2, 0xFFFFFFFF);
  auto copy = bitmap.clone();
  bitmap.dispose();
  bitmap.dispose();  // idempotent
  EXPECT_TRUE(bitmap.disposed());
  EXPECT_EQ(errorOf([&] { bitmap.getPixel32(0, 0); }), "BitmapData: used after dispose()");
  EXPECT_EQ(errorOf([&] { bitmap.draw(*copy); }), "BitmapData: used after dispose()");
  EXPECT_EQ(copy->getPixel32(1, 1), 0xFFFFFFFFu);  // the clone has pixels of its own
}

TEST(BitmapData, DrawsADisplayObjectUnderAMatrixCutToTheClipRectangle) {
  rt::Sprite holder;
  rt::Shape square;
  square.graphics().beginFill(0x00FF00);
  square.graphics().drawRect(-5, -5, 10, 10);  // registration point in the middle
  holder.addChild(square);
  holder.setX(100);  // the source's own transform and visibility are not applied
  holder.setScaleX(3);
  holder.setAlpha(0.1);
  holder.setVisible(false);

  rt::BitmapData bitmap(30, 20, 0xFF000000);
  rt::Matrix m{1, 0, 0, 1, 10, 10};
  bitmap.draw(holder, m, rt::Rectangle{0, 0, 12, 20});
  bitmap.writePng(outputPath("bitmap_draw_clipped.png"));
  EXPECT_EQ(bitmap.getPixel32(6, 10), 0xFF00FF00u);   // inside the square and the clip
  EXPECT_EQ(bitmap.getPixel32(11, 10), 0xFF00FF00u);  // last column of the clip
  EXPECT_EQ(bitmap.getPixel32(13, 10), 0xFF000000u);  // inside the square, beyond the clip
  EXPECT_EQ(bitmap.getPixel32(3, 10), 0xFF000000u);   // left of the square

  // A second draw goes over what is there; a scaled and turned matrix takes the square along.
  rt::Matrix turned;
  turned.scale(2, 1);
  turned.rotate(3.14159265358979 / 2);  // then a quarter turn: x runs down
  turned.translate(20, 10);
  bitmap.draw(holder, turned);
  EXPECT_EQ(bitmap.getPixel32(20, 18), 0xFF00FF00u);  // 2 × 4 = 8 below the centre
  EXPECT_EQ(bitmap.getPixel32(26, 10), 0xFF000000u);  // 6 to the right is outside
  EXPECT_EQ(bitmap.getPixel32(6, 10), 0xFF00FF00u);   // the first drawing stays
}

TEST(BitmapData, DrawsAnotherBitmapAndABitmapObject) {
  rt::BitmapData source(2, 2, 0xFFFF0000);
  source.setPixel32(1, 1, 0x800000FF);
  rt::BitmapData target(6, 6, 0xFF00FF00);
  target.draw(source, rt::Matrix{2, 0, 0, 2, 1, 1});
  EXPECT_EQ(target.getPixel32(1, 1), 0xFFFF0000u);
  EXPECT_EQ(target.getPixel32(0, 0), 0xFF00FF00u);
  std::uint32_t blended = target.getPixel32(4, 4);  // half blue over green
  EXPECT_EQ(alphaOf(blended), 0xFF);
  EXPECT_NEAR(blueOf(blended), 0x80, 2);
  EXPECT_NEAR(greenOf(blended), 0x7F, 2);

  target.draw(target, rt::Matrix{1, 0, 0, 1, 3, 0});  // into itself: reads a copy
  EXPECT_EQ(target.getPixel32(4, 1), 0xFFFF0000u);

  rt::Bitmap shown(source);
  shown.setX(50);
  EXPECT_EQ(shown.getBounds(shown), (rt::Rectangle{0, 0, 2, 2}));
  rt::BitmapData out(4, 4);
  out.draw(shown, rt::Matrix{1, 0, 0, 1, 1, 0});
  EXPECT_EQ(out.getPixel32(1, 0), 0xFFFF0000u);
  EXPECT_EQ(out.getPixel32(0, 0), 0u);
  EXPECT_EQ(out.getPixel32(3, 0), 0u);
  source.dispose();
  EXPECT_EQ(shown.getBounds(shown), rt::Rectangle{});  // a disposed bitmap shows nothing
}

}  // namespace

// A transparent bitmap clears its rows only as a drawing reaches them. However it is read or
// drawn on afterwards, it must show what an ordinary cleared bitmap would, though its memory
// came holding anything.
TEST(BitmapData, RowsNotYetDrawnOnReadAsTransparentByEveryReader) {
  constexpr int kSide = 40;
  rt::Shape square;
  square.graphics().beginFill(0xFF8800);
  square.graphics().drawRect(0, 0, kSide, kSide);
  auto drawTopStrip = [&](rt::BitmapData& bitmap) {
    bitmap.draw(square, rt::Matrix{}, rt::Rectangle{4, 2, 10, 6});
  };
  auto pixelsOf = [](const rt::BitmapData& bitmap) { return bitmap.image().pixels; };
  auto overGreen = [&](const std::function<void(rt::BitmapData&)>& drawInto) {
    rt::BitmapData target(kSide, kSide, 0xFF00FF00);
    drawInto(target);
    return pixelsOf(target);
  };
  struct Reader {
    const char* name;
    std::function<std::vector<std::uint32_t>(rt::BitmapData&)> read;
  } readers[] = {
      {"image", pixelsOf},
      {"getPixel32",
       [](rt::BitmapData& b) {
         std::vector<std::uint32_t> out;
         for (int y = 0; y < kSide; ++y)
           for (int x = 0; x < kSide; ++x) out.push_back(b.getPixel32(x, y));
         return out;
       }},
      {"clone", [&](rt::BitmapData& b) { return pixelsOf(*b.clone()); }},
      {"drawn into another bitmap",
       [&](rt::BitmapData& b) { return overGreen([&](rt::BitmapData& target) { target.draw(b); }); }},
      {"shown by a Bitmap",
       [&](rt::BitmapData& b) {
         rt::Bitmap shown(b);
         return overGreen([&](rt::BitmapData& target) { target.draw(shown); });
       }},
      {"a bitmap fill",
       [&](rt::BitmapData& b) {
         rt::Shape filled;
         filled.graphics().beginBitmapFill(b);
         filled.graphics().drawRect(0, 0, kSide, kSide);
         return overGreen([&](rt::BitmapData& target) { target.draw(filled); });
       }},
      {"filtered with an alpha offset",
       [&](rt::BitmapData& b) {
         rt::ColorMatrixFilter lift;
         lift.matrix[19] = 40;
         b.applyFilter(b, b.rect(), {0, 0}, lift);
         return pixelsOf(b);
       }},
      {"drawn on lower down",
       [&](rt::BitmapData& b) {
         b.draw(square, rt::Matrix{}, rt::Rectangle{20, 30, 5, 4});
         return pixelsOf(b);
       }},
      {"a pixel set lower down",
       [&](rt::BitmapData& b) {
         b.setPixel32(30, 35, 0xFF0000FF);
         return pixelsOf(b);
       }},
  };
  for (const Reader& reader : readers) {
    GarbageInNewMemory garbage;
    rt::BitmapData cleared(kSide, kSide);
    cleared.fillRect(cleared.rect(), 0);
    drawTopStrip(cleared);
    rt::BitmapData lazy(kSide, kSide);
    drawTopStrip(lazy);
    ASSERT_EQ(lazy.writtenRows(), 8) << "only the rows down to the strip are written";
    EXPECT_TRUE(reader.read(lazy) == reader.read(cleared)) << reader.name;
  }
}
