/*
 * Checks how art from the library becomes registered bitmap frames. The tests hand names to
 * registerArt, read the result back from KP_BmdAssets, and examine rectangles and pixels. One test
 * bakes the same clips into an atlas and uses its pages as the reference. The registry is shared,
 * static state, so the failure test depends on its first name not being registered beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "kovra/platform/textures/AtlasTestSupport.hpp"
#include "kovra/platform/textures/KP_DynamicAtlas.hpp"
#include "kovra/platform/textures/bmd/KP_BmdAssetLoader.hpp"

namespace {

using atlastest::BakingTest;
using Names = std::vector<std::string>;

// Returns the empty string when the action throws nothing.
std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST_F(BakingTest, EachFrameIsRegisteredUnderItsClassWithItsOffsetFromTheRegistrationPoint) {
  KP_BmdAssetLoader::registerArt(Names{"Quarters", "Blink", "Spinner"});
  auto quarters = KP_BmdAssets::getTexturesByName("Quarters");
  ASSERT_EQ(quarters->size(), 1u);
  const KP_BmdTexture& frame = *(*quarters)[0];
  // The drawing is 40 by 40 from -20; one pixel of padding on each side makes it 42 by 42 from
  // -21. Bitmap pixel (11, 11) is thus the point (-10, -10), in the red quarter.
  EXPECT_EQ(*frame.rect, (rt::Rectangle{-21, -21, 42, 42}));
  ASSERT_TRUE(frame.bitmapData);
  EXPECT_EQ(frame.bitmapData->width(), 42);
  // The registration point lies at (21, 21) of the bitmap.
  EXPECT_EQ(frame.bitmapData->getPixel32(11, 11), 0xFFFF0000u);
  EXPECT_EQ(frame.bitmapData->getPixel32(31, 31), 0xFFFFFFFFu);
  EXPECT_EQ(frame.bitmapData->getPixel32(0, 0), 0u) << "the padding stays clear";

  auto blink = KP_BmdAssets::getTexturesByName("Blink");
  ASSERT_EQ(blink->size(), 2u);
  // An empty frame still gets a bitmap, one clear pixel, so the frame count and numbering stay
  // those of the clip.
  EXPECT_EQ(*(*blink)[1]->rect, (rt::Rectangle{0, 0, 1, 1})) << "a frame that shows nothing";
  EXPECT_EQ((*blink)[1]->bitmapData->getPixel32(0, 0), 0u);
  EXPECT_EQ(KP_BmdAssets::getTexturesByName("Spinner")->size(), 10u);
  EXPECT_EQ(KP_BmdAssets::getAssetByName("Spinner")->padding, 1u);
}

TEST_F(BakingTest, BitmapFramesHoldTheSamePixelsAsTheAtlasDrawsWithAndWithoutPadding) {
  struct Case {
    Names clips;
    bool padding;
  } cases[] = {{{"Spinner", "Ring", "Frac", "Blink"}, true}, {{"Ring", "Frac"}, false}};
  for (const Case& c : cases) {
    KP_DynamicAtlas atlas("Same", "ld");
    atlas.loadFromArray(c.clips, c.padding);
    atlas.startRendering();
    // Ring and Frac come up in both rounds, so the second registration, without padding, has to
    // replace the first for the rectangles to match.
    KP_BmdAssetLoader::registerArt(c.clips, c.padding);
    for (const auto& child : atlas.childs()) {
      auto frames = KP_BmdAssets::getTexturesByName(child->clipName());
      // The loop below indexes both sets with one counter, so their sizes must agree first.
      ASSERT_EQ(frames->size(), child->totalFrames());
      for (std::uint32_t i = 0; i < child->totalFrames(); ++i) {
        const KP_BmdTexture& frame = *(*frames)[i];
        ASSERT_EQ(*frame.rect, child->boundsVector()[i]) << child->frameName(i + 1);
        const rt::BitmapData& page = *child->pagesVector()[i]->bitmapData;
        // The atlas point is where the frame's top left lies on its page, so frame pixel (x, y) is
        // compared with page pixel (px + x, py + y). Mismatches are counted to give one failure
        // per frame instead of one per pixel.
        int px = int(child->pointsVector()[i].x), py = int(child->pointsVector()[i].y), mismatches = 0;
        for (int y = 0; y < frame.bitmapData->height(); ++y)
          for (int x = 0; x < frame.bitmapData->width(); ++x)
            mismatches += frame.bitmapData->image().at(x, y) != page.image().at(px + x, py + y);
        EXPECT_EQ(mismatches, 0) << child->frameName(i + 1) << (c.padding ? " with" : " without")
                                 << " padding";
      }
    }
  }
}

TEST_F(BakingTest, UnknownArtFailsNamingItAndRegistersNothingOfTheList) {
  // The known name comes first on purpose: a loader that registered as it went along would leave
  // Backdrop behind when it reached the unknown one.
  std::string error = errorOf([] { KP_BmdAssetLoader::registerArt(Names{"Backdrop", "Nope"}); });
  EXPECT_NE(error.find("KP_BmdAssetLoader: "), std::string::npos) << error;
  EXPECT_NE(error.find("Nope"), std::string::npos) << error;
  EXPECT_EQ(errorOf([] { KP_BmdAssets::getAssetByName("Backdrop"); }),
            std::string(KP_BmdAssets::NAME_ERROR) + "Backdrop");
  // A null class is refused with the platform's own error type.
  EXPECT_THROW(KP_BmdAssetLoader::registerArt(std::vector<const rt::ClassInfo*>{nullptr}), KP_Error);
}

}  // namespace
