/*
 * Compares a bitmap made by transparentForDrawingIn, which is told in advance the areas to be
 * drawn in, with an ordinary transparent one. Each case runs the same steps on both and requires
 * identical pixels, whether the steps keep to the areas, cross them or miss them. A second test
 * checks size errors, dimensions and disposal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "DisplayTestSupport.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/Shape.hpp"

namespace {

using namespace display_test;
using Step = std::function<void(rt::BitmapData&)>;

// These are disjoint, with column 6 free between left and right and row 6 free above the lowest,
// so a draw can fall between areas.
const rt::Rectangle kLeft{1, 1, 5, 4}, kRight{7, 1, 6, 5}, kBelow{2, 7, 10, 4};

// A half-transparent square larger than any area, so a clip shows where it is cut.
const rt::Shape& square() {
  static const auto shape = [] {
    auto s = std::make_unique<rt::Shape>();
    // At half opacity, a second draw or leftover pixels underneath change the result; an opaque
    // fill would hide both.
    s->graphics().beginFill(0xCC3366, 0.5);
    s->graphics().drawRect(-2, -2, 20, 20);
    return s;
  }();
  return *shape;
}

// The clip is captured by value because the step runs after this call has returned. The shift puts
// the square from clip.x - 3 to clip.x + 17, which covers even the 16-wide clip.
Step drawIn(rt::Rectangle clip) {
  return [clip](rt::BitmapData& b) {
    b.draw(square(), rt::Matrix{1, 0, 0, 1, clip.x - 1, clip.y - 1}, clip);
  };
}
// The value is dropped; what matters is that a read between draws leaves the later ones correct.
Step read() {
  return [](rt::BitmapData& b) { b.getPixel32(0, 0); };
}

struct Case {
  const char* what;
  std::vector<rt::Rectangle> areas;
  std::vector<Step> steps;
};

// Whatever is done to it, a bitmap whose areas are cleared on use holds exactly the pixels of an
// ordinary transparent one that went through the same steps.
TEST(BitmapDataDrawnInAreas, HoldsThePixelsOfATransparentBitmapWhateverTouchesItAndWhen) {
  // Declared before the cases, since one step captures it by reference.
  rt::BitmapData stamp(3, 3, 0xFF2040FF);
  const Case cases[] = {
      {"untouched areas", {kLeft, kRight, kBelow}, {}},
      {"each area drawn once", {kLeft, kRight, kBelow}, {drawIn(kLeft), drawIn(kRight), drawIn(kBelow)}},
      {"an area drawn twice", {kLeft, kRight}, {drawIn(kLeft), drawIn(kLeft)}},
      {"a draw across two areas", {kLeft, kRight, kBelow}, {drawIn({1, 1, 12, 5}), drawIn(kBelow)}},
      {"a draw over part of an area", {kLeft, kRight}, {drawIn({2, 2, 2, 2}), drawIn(kRight)}},
      {"a draw between areas", {kLeft, kRight}, {drawIn({0, 5, 16, 2}), drawIn(kLeft)}},
      {"a read between draws", {kLeft, kRight, kBelow}, {drawIn(kLeft), read(), drawIn(kRight)}},
      {"overlapping areas", {kLeft, {3, 2, 6, 6}}, {drawIn({1, 1, 2, 2}), drawIn({3, 2, 6, 6})}},
      {"an area inside another", {{1, 1, 12, 9}, {3, 3, 2, 2}}, {drawIn({3, 3, 2, 2}), drawIn({6, 2, 3, 3})}},
      {"fractional, outside and empty areas",
       {{1.5, 1, 4, 4}, {-3, -3, 5, 5}, {14, 10, 8, 8}, {3, 3, 0, 5}},
       {drawIn({1.5, 1, 4, 4}), drawIn({0, 0, 2, 2}), drawIn({14, 10, 2, 2})}},
      {"a fractional clip", {kLeft, kRight}, {drawIn({1.5, 1.5, 3, 3}), drawIn(kRight)}},
      {"pixel writes",
       {kLeft, kRight, kBelow},
       {[](rt::BitmapData& b) {
          b.fillRect({2, 2, 2, 2}, 0xFF00FF00);
        },
        [](rt::BitmapData& b) { b.setPixel32(8, 2, 0xFFFFFFFF); }, drawIn(kBelow)}},
      {"a bitmap drawn in",
       {kLeft, kRight},
       {[&](rt::BitmapData& b) {
          b.draw(stamp, rt::Matrix{1, 0, 0, 1, 2, 2});
        },
        drawIn(kRight)}},
  };
  for (const Case& c : cases) {
    // Created before both bitmaps and kept until the comparisons are done, anew for each case.
    GarbageInNewMemory garbage;
    auto lazy = rt::BitmapData::transparentForDrawingIn(16, 12, c.areas);
    rt::BitmapData plain(16, 12);
    for (const Step& step : c.steps) {
      step(*lazy);
      step(plain);
    }
    // The clone is checked before image() is called on the bitmap itself, so that call cannot
    // prepare the pixels for it.
    EXPECT_EQ(lazy->clone()->image().pixels, plain.image().pixels) << c.what << ": clone";
    EXPECT_EQ(lazy->image().pixels, plain.image().pixels) << c.what;
  }
}

TEST(BitmapDataDrawnInAreas, HasTheSizeLimitsOfAnyBitmap) {
  EXPECT_EQ(
      errorOf([] { rt::BitmapData::transparentForDrawingIn(0, 4, {}); }).rfind("BitmapData: invalid size", 0),
      0u);
  auto bitmap = rt::BitmapData::transparentForDrawingIn(5, 4, {{0, 0, 2, 2}});
  EXPECT_EQ(bitmap->width(), 5);
  EXPECT_EQ(bitmap->height(), 4);
  bitmap->dispose();
  EXPECT_TRUE(bitmap->disposed());
  // Disposal must give the same message as for an ordinary bitmap, even with an area never drawn
  // in.
  EXPECT_EQ(errorOf([&] { bitmap->getPixel32(0, 0); }), "BitmapData: used after dispose()");
}

}  // namespace
