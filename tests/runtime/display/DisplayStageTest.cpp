/*
 * Renders small display trees through a DisplayStage and reads single pixels back to check where
 * content lands and how see-through it is. The picture takes its size from the Stage, and a
 * reference to it is kept across frames, so a later render shows through it.
 */
#include <gtest/gtest.h>

#include "DisplayTestSupport.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/display/PixelFilters.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"

namespace {

using namespace display_test;

std::uint32_t straightAt(const rt::ArgbImage& image, int x, int y) {
  return rt::unpremultiply(image.at(x, y));
}

TEST(DisplayStage, RendersNestedContainersIntoATransparentPictureOfTheStageSize) {
  rt::Stage stage;
  stage.setStageSize(80, 60);
  rt::DisplayStage root(stage);
  rt::Sprite layer;
  rt::Shape box;
  box.graphics().beginFill(0x3366CC);
  box.graphics().drawRect(0, 0, 20, 10);
  box.graphics().endFill();
  layer.setX(10);
  layer.setY(5);
  box.setScaleX(2);
  layer.addChild(box);
  root.addChild(layer);

  const rt::ArgbImage& picture = root.render();
  writePng(picture, outputPath("stage_nested.png"));
  ASSERT_EQ(picture.width, 80);
  ASSERT_EQ(picture.height, 60);
  // The box is 20 wide at scale 2 inside a layer at 10,5, so it covers x 10 to 50 and y 5 to 15.
  EXPECT_EQ(straightAt(picture, 11, 6), 0xFF3366CCu);   // inside, near the top-left corner
  EXPECT_EQ(straightAt(picture, 49, 14), 0xFF3366CCu);  // inside, near the scaled right edge
  EXPECT_EQ(picture.at(51, 6), 0u);                     // right of it
  EXPECT_EQ(picture.at(9, 6), 0u);                      // left of it
  EXPECT_EQ(picture.at(20, 16), 0u);                    // below it

  // A second frame starts from a clear picture and follows the tree.
  layer.setX(40);
  root.render();
  EXPECT_EQ(picture.at(11, 6), 0u);
  EXPECT_EQ(straightAt(picture, 41, 6), 0xFF3366CCu);

  stage.setStageSize(30, 20);
  // The size is read from the newly returned picture, after a render, since the new stage size is
  // taken up by rendering.
  EXPECT_EQ(root.render().width, 30);
}

TEST(DisplayStage, AlphaMultipliesDownTheTreeAndInvisibleObjectsAreSkipped) {
  rt::Stage stage;
  stage.setStageSize(40, 20);
  rt::DisplayStage root(stage);
  rt::Sprite half;
  half.setAlpha(0.5);
  rt::Shape a, b;
  for (rt::Shape* s : {&a, &b}) {
    s->graphics().beginFill(0xFFFFFF);
    s->graphics().drawRect(0, 0, 10, 10);
    half.addChild(*s);
  }
  b.setX(20);
  b.setVisible(false);
  root.addChild(half);
  const rt::ArgbImage& picture = root.render();
  // Half of 255 is 127.5, so either rounding is accepted.
  EXPECT_NEAR(alphaOf(picture.at(5, 5)), 128, 1);
  EXPECT_EQ(picture.at(25, 5), 0u);
}

}  // namespace
