/*
 * Checks that a GPU movie clip rejects an empty texture list and that changing frame brings in the
 * new frame's size and pivot.
 */
#include <gtest/gtest.h>

#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/objects/KP_GpuMovieClip.hpp"

namespace {

TEST(KP_GpuMovieClip, RefusesAnEmptyTextureList) {
  viewtest::BackEnd gpu(true);
  EXPECT_EQ(viewtest::errorOf([] { KP_GpuMovieClip clip({}); }), "Empty texture array");
  EXPECT_EQ(viewtest::errorOf([] { KP_GpuMovieClip::take({}); }), "Empty texture array");
}

// Each frame's picture keeps the art's registration point on the node's position.
TEST(KP_GpuMovieClip, AFrameChangeTakesTheFramesSizeAndPivot) {
  viewtest::BackEnd gpu(true);
  KP_GpuMovieClip* clip =
      KP_GpuMovieClip::take({KP_GpuAssets::getTextureByName("Box"), KP_GpuAssets::getTextureByName("Door"),
                             KP_GpuAssets::getTextureByName("Lamp00")});
  EXPECT_EQ(clip->vertexPosition(rt::gpu::Image::BottomRight), (rt::Point{20, 10}));
  EXPECT_EQ(clip->pivotX(), 10);
  // Frame numbers start at 1, so 2 is the Door, 10 by 104 with pivotX 0, and 3 is Lamp00, the last
  // one; the Box's pivotX of 10 left in place would shift the Door's picture.
  clip->setCurrentFrame(2);
  EXPECT_EQ(clip->vertexPosition(rt::gpu::Image::BottomRight), (rt::Point{10, 104}));
  EXPECT_EQ(clip->pivotX(), 0);
  clip->gotoAndStop(3);
  EXPECT_EQ(clip->pivotY(), 4);
  EXPECT_TRUE(clip->onLastFrame());
  EXPECT_DOUBLE_EQ(clip->frameDuration(), 1);
  clip->release();
}

}  // namespace
