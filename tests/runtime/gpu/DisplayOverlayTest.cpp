// The display list's picture drawn over the GPU scene, with a real display-list shape.
#include <gtest/gtest.h>

#include "GpuTestSupport.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/gpu/PngFile.hpp"
#include "runtime/gpu/Quad.hpp"

namespace {

using gputest::colorAt;

TEST(DisplayOverlay, AShapeOfTheDisplayListIsDrawnOverTheScene) {
  gputest::HeadlessGpu g{160, 120};
  g.gpu.setColor(0x202020);
  rt::gpu::Quad green{80, 120, 0x00FF00};
  g.gpu.addChild(&green);

  // The display list renders on the CPU side of the same headless window, with its own stage, and
  // only its finished picture reaches the GPU scene.
  rt::DisplayStage displayList{g.stage};
  rt::Shape shape;
  shape.graphics().beginFill(0xFF0000, 0.5);
  shape.graphics().drawCircle(0, 0, 30);
  shape.graphics().endFill();
  shape.graphics().beginFill(0x0000FF);
  shape.graphics().drawRect(-75, -20, 30, 40);
  shape.graphics().endFill();
  // Centred at (80, 60), the circle straddles the green quad's right edge at x 80, and the
  // rectangle covers x 5..35, y 40..80.
  shape.setX(80), shape.setY(60);
  displayList.addChild(shape);
  // The lambda passes on the address of the picture that render() returns, and holds displayList
  // by reference, so both must live through the tick.
  g.gpu.setOverlaySource([&] { return &displayList.render(); });

  g.window.tick();
  rt::ArgbImage picture = g.context.readPixels();
  rt::gpu::PngFile::write(picture, gputest::outputPath("gpu_display_overlay.png"));
  // Half red over green gives 255 / 2 = 0x80 in both channels; over the grey, 0x80 + 0x20 / 2 =
  // 0x90 and 0x20 / 2 = 0x10.
  EXPECT_TRUE(colorAt(picture, 70, 60, 0x808000, 4)) << "half red over the green quad";
  EXPECT_TRUE(colorAt(picture, 90, 60, 0x901010, 4)) << "half red over the background";
  EXPECT_TRUE(colorAt(picture, 70, 10, 0x00FF00)) << "outside the circle the quad shows";
  EXPECT_TRUE(colorAt(picture, 20, 60, 0x0000FF)) << "opaque display-list fill over the quad";
  EXPECT_TRUE(colorAt(picture, 150, 110, 0x202020))
      << "the display list is transparent where it draws nothing";
}

}  // namespace
