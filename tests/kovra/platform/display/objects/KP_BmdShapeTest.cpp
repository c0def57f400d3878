#include <gtest/gtest.h>

#include <memory>

#include "kovra/platform/display/objects/KP_BmdShape.hpp"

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

}  // namespace
