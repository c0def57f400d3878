/*
 * Checks bitmap sprites and clips by drawing them into small bitmaps and reading pixels back. The
 * art is painted only in the left half of each frame, so a mirrored picture or a click on a
 * transparent pixel can be told apart from the plain case. The fixture registers that art before
 * each test, as the sprites and clips are taken by class or asset name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kovra/platform/display/objects/KP_BmdMovieClip.hpp"
#include "kovra/platform/display/objects/KP_BmdSprite.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/stage/Stage.hpp"

namespace {

const rt::ClassInfo kHalfPainted{"HalfPainted", &rt::Object::staticClassInfo()};
const rt::ClassInfo kThreeColours{"ThreeColours", &rt::Object::staticClassInfo()};
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// A frame of 4 by 2 pixels around the registration point, painted in its left half only.
std::shared_ptr<KP_BmdTexture> halfPainted(std::uint32_t argb) {
  auto bitmap = std::make_unique<rt::BitmapData>(4, 2, 0u);
  bitmap->fillRect({0, 0, 2, 2}, argb);
  // The registration point is in the middle of the frame, so the paint covers x -2 to 0, and
  // mirroring moves it to 0 to 2.
  return std::make_shared<KP_BmdTexture>(std::move(bitmap), rt::Rectangle{-2, -1, 4, 2});
}

void registerArt() {
  auto still = std::make_shared<KP_Asset>("HalfPainted", "sprite");
  still->frames->push_back(halfPainted(kRed));
  KP_BmdAssets::addAsset(still);
  auto clip = std::make_shared<KP_Asset>("ThreeColours", "clip");
  // The order of the colours fixes the frame numbers the tests use: 1 is red, 2 is green and 3 is
  // blue.
  for (std::uint32_t argb : {kRed, kGreen, kBlue}) clip->frames->push_back(halfPainted(argb));
  KP_BmdAssets::addAsset(clip);
}

// The object drawn into an 8 by 4 bitmap with its registration point at (4, 2).
std::unique_ptr<rt::BitmapData> picture(const rt::DisplayObject& object) {
  auto bitmap = std::make_unique<rt::BitmapData>(8, 4, 0u);
  rt::Matrix at;
  // The shift brings the negative half of the frame inside the bitmap. The pixel (3, 2) that the
  // tests read is the object's (-1, 0), which is painted when it is not mirrored.
  at.tx = 4;
  at.ty = 2;
  bitmap->draw(object, at);
  return bitmap;
}

// The loops have the 8 by 4 size of picture() built in, so both bitmaps must come from there.
bool samePixels(const rt::BitmapData& a, const rt::BitmapData& b) {
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      if (a.getPixel32(x, y) != b.getPixel32(x, y)) return false;
  return true;
}

class BitmapObjects : public ::testing::Test {
 protected:
  void SetUp() override { registerArt(); }

  // Must stay above stage, which is constructed from it: members are built in this order and
  // destroyed in reverse.
  rt::Stage runtimeStage;
  rt::DisplayStage stage{runtimeStage};
};

TEST_F(BitmapObjects, APixelPerfectClickHitsPaintedPixelsOnlyWhereverTheSpriteIs) {
  KP_BmdSprite* sprite = KP_BmdSprite::take(kHalfPainted);
  stage.addChild(*sprite);
  sprite->setPosition(10, 10);
  struct Case {
    rt::Point pointer;
    bool flipped;
    bool hit;
  };
  // With the sprite at (10, 10) the frame covers x 8 to 12 and y 9 to 11. A pointer at x 11 is 1
  // right of the registration point and hits nothing, but once mirrored it meets the paint from 1
  // left of it.
  const Case cases[] = {
      {{9, 10}, false, true},     // left half: painted
      {{11, 10}, false, false},   // right half: transparent
      {{8, 9}, false, true},      // the frame's top-left pixel
      {{7.5, 10}, false, false},  // left of the frame
      {{30, 30}, false, false},   // far away
      {{11, 10}, true, true},     // mirrored, the painted half is on the right
      {{9, 10}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pointer.x) + (c.flipped ? " flipped" : ""));
    sprite->setFlipH(c.flipped);
    stage.setMousePosition(c.pointer);
    EXPECT_EQ(sprite->pixelPerfectClick(), c.hit);
  }
  sprite->release();
}

TEST_F(BitmapObjects, ASpriteCloneDrawsTheSamePixelsAndOutlivesItsSource) {
  KP_BmdSprite* source = KP_BmdSprite::take(kHalfPainted, true);
  KP_BmdSprite* copy = source->clone();
  ASSERT_NE(copy, source);
  EXPECT_EQ(copy->name(), "HalfPainted");
  EXPECT_TRUE(copy->smoothing());
  // Taken before the source is flipped and released, as the reference for the clone in both
  // comparisons.
  const auto drawn = picture(*source);
  EXPECT_EQ(drawn->getPixel32(3, 2), kRed);
  EXPECT_TRUE(samePixels(*picture(*copy), *drawn));

  source->setFlipH(true);  // not the clone's
  EXPECT_FALSE(copy->flipH());
  // A canvas of its own is what keeps the clone's picture intact when the source is flipped or
  // released.
  EXPECT_NE(copy->canvas(), source->canvas());
  source->release();
  EXPECT_TRUE(samePixels(*picture(*copy), *drawn));
  copy->release();
}

TEST_F(BitmapObjects, AClipCloneShowsFrameOneOfTheAssetAndStepsThroughItWithoutStates) {
  KP_BmdMovieClip* source = KP_BmdMovieClip::take(kThreeColours);
  // Moving the source off frame 1 shows that a clone starts at the beginning instead of copying
  // the position.
  source->gotoAndStop(3);
  KP_BmdMovieClip* copy = source->clone();
  EXPECT_EQ(copy->currentFrame(), 1u);
  EXPECT_EQ(copy->totalFrames(), 3u);
  EXPECT_EQ(copy->totalStates(), 0u);
  EXPECT_EQ(picture(*copy)->getPixel32(3, 2), kRed);
  EXPECT_EQ(picture(*source)->getPixel32(3, 2), kBlue);  // the source stays where it was
  source->release();

  // With no states there is nowhere to store the action, so it is dropped, and stepping the clip
  // must not run it.
  copy->addFrameAction(1, [] { FAIL() << "a clip without states keeps no actions"; });
  stage.addChild(*copy);
  copy->onEnterFrame();  // the first step fills the accumulator
  copy->onEnterFrame();
  EXPECT_EQ(copy->currentFrame(), 2u);
  EXPECT_EQ(picture(*copy)->getPixel32(3, 2), kGreen);
  // A frame number past the end stops at the last frame, here 3.
  copy->gotoAndStop(99);
  EXPECT_EQ(copy->currentFrame(), 3u);
  EXPECT_EQ(picture(*copy)->getPixel32(3, 2), kBlue);
  copy->release();
}

TEST_F(BitmapObjects, LoadingAClipByNameSetsItsFrameCount) {
  // Starting from a one-frame asset makes the count visibly change from 1 to 3 when the other clip
  // is loaded.
  KP_BmdMovieClip* clip = KP_BmdMovieClip::take(kHalfPainted);
  EXPECT_EQ(clip->totalFrames(), 1u);
  clip->initContentByName("ThreeColours");
  EXPECT_EQ(clip->name(), "ThreeColours");
  EXPECT_EQ(clip->frames()->size(), 3u);
  EXPECT_EQ(clip->totalFrames(), 3u);
  clip->release();
}

}  // namespace
