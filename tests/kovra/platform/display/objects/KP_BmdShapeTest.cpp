#include <gtest/gtest.h>

#include <memory>

#include "kovra/platform/display/objects/KP_BmdShape.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/display/BitmapData.hpp"

namespace {

// A 4 by 2 frame whose top-left corner lies 3 left of and 1 above the registration point.
struct Frames {
  KP_BmdTexture frame{std::make_unique<rt::BitmapData>(4, 2, 0xFF112233), rt::Rectangle{-3, -1, 4, 2}};
  KP_BmdTexture other{std::make_unique<rt::BitmapData>(6, 6, 0xFF445566), rt::Rectangle{0, 0, 6, 6}};
};

rt::Rectangle drawn(const KP_BmdShape& shape) { return shape.getRect(shape); }

TEST(KP_BmdShape, DrawsTheFrameAtItsOffsetCroppedOrResized) {
  Frames f;
  KP_BmdShape* shape = KP_BmdShape::create();
  EXPECT_EQ(drawn(*shape), (rt::Rectangle{0, 0, 0, 0}));  // nothing without a frame
  shape->setFrame(&f.frame);
  EXPECT_EQ(drawn(*shape), (rt::Rectangle{-3, -1, 4, 2}));
  shape->setCropLeft(1);
  shape->setCropBottom(1);
  EXPECT_TRUE(shape->cropMode());
  EXPECT_EQ(drawn(*shape), (rt::Rectangle{-2, -1, 3, 1}));
  shape->setCropLeft(0);
  shape->setCropBottom(0);
  EXPECT_FALSE(shape->cropMode());
  EXPECT_EQ(drawn(*shape), (rt::Rectangle{-3, -1, 4, 2}));
  shape->setWidth(10);
  EXPECT_EQ(shape->width(), 10);
  EXPECT_EQ(drawn(*shape), (rt::Rectangle{-3, -1, 10, 2}));
  shape->setWidth(0);
  EXPECT_EQ(shape->width(), 4);  // measured again

  EXPECT_EQ(shape->getPixelColor(-3, -1), 0xFF112233u);
  EXPECT_EQ(shape->getPixelColor(-4, 0), 0u);  // left of the frame
  shape->translateMatrix(5, 5);
  EXPECT_EQ(shape->matrix().tx, 5);
  shape->setFrame(&f.frame);  // the frame puts the fill back at its offset
  EXPECT_EQ(shape->matrix().tx, -3);
  EXPECT_EQ(shape->matrix().ty, -1);

  // A pooled shape comes back like a new one.
  shape->setCropTop(1);
  shape->setHeight(9);
  shape->setSmoothing(true);
  shape->dispose();
  KP_BmdShape* again = KP_BmdShape::create(&f.other);
  EXPECT_EQ(again, shape);
  EXPECT_FALSE(again->smoothing());
  EXPECT_FALSE(again->cropMode());
  EXPECT_EQ(drawn(*again), (rt::Rectangle{0, 0, 6, 6}));
  again->dispose();
}

// The shape drawn into a 12 by 12 bitmap with the registration point at (6, 6).
std::unique_ptr<rt::BitmapData> picture(const KP_BmdShape& shape) {
  auto bitmap = std::make_unique<rt::BitmapData>(12, 12, 0u);
  rt::Matrix at;
  at.tx = at.ty = 6;
  bitmap->draw(shape, at);
  return bitmap;
}

std::uint32_t alphaAt(const rt::BitmapData& bitmap, int x, int y) {
  return bitmap.getPixel32(x + 6, y + 6) >> 24;
}

TEST(KP_BmdShape, ACustomShapeIsDrawnClosedAndFilledInPlaceOfTheCroppedRectangle) {
  Frames f;
  KP_BmdShape* shape = KP_BmdShape::create(&f.other);
  shape->setCropLeft(2);
  shape->setCropTop(2);
  // A right triangle over the frame's top-left, with its long side from (0, 5) to (5, 0).
  shape->setCustomShape({KP_Point::create(0, 0), KP_Point::create(5, 0), KP_Point::create(0, 5)});
  EXPECT_TRUE(shape->useCustomShape());
  ASSERT_EQ(shape->customShape().size(), 3u);
  EXPECT_EQ(drawn(*shape), (rt::Rectangle{0, 0, 5, 5}));
  const auto drawnPixels = picture(*shape);
  EXPECT_EQ(alphaAt(*drawnPixels, 0, 0), 0xFFu);  // cropped away by the margins, drawn by the polygon
  EXPECT_EQ(drawnPixels->getPixel32(1 + 6, 1 + 6), 0xFF445566u);
  EXPECT_EQ(alphaAt(*drawnPixels, 4, 4), 0u);  // beyond the closing side
  EXPECT_EQ(alphaAt(*drawnPixels, 5, 5), 0u);

  // A new polygon gives the old points back; dispose gives back the ones it holds.
  const std::size_t freePoints = KP_Point::pool().size();
  KP_Point* kept = shape->customShape()[0];
  shape->setCustomShape({kept, KP_Point::create(2, 0), KP_Point::create(0, 2)});
  EXPECT_EQ(KP_Point::pool().size(), freePoints + 2);  // the two not kept
  EXPECT_THROW(shape->setCustomShape({}), KP_Error);
  EXPECT_EQ(shape->customShape().size(), 3u);  // a refused polygon changes nothing
  shape->dispose();
  EXPECT_EQ(KP_Point::pool().size(), freePoints + 5);
  KP_BmdShape* again = KP_BmdShape::create(&f.other);
  EXPECT_FALSE(again->useCustomShape());
  EXPECT_TRUE(again->customShape().empty());
  EXPECT_EQ(drawn(*again), (rt::Rectangle{0, 0, 6, 6}));
  again->dispose();
}

}  // namespace
