/*
 * Checks how a camera view turns the stage's mouse position into world pixels, which works on the
 * display list and throws KP_Error in GPU mode. The static gpuMode switch is set before each view
 * is built and put back at the end.
 */
#include <gtest/gtest.h>

#include "kovra/platform/camera/KP_CameraView.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/stage/Stage.hpp"

namespace {

TEST(KP_CameraView, ThePointerIsReadInWorldPixelsOnTheDisplayList) {
  const bool gpuMode = KP_View::gpuMode;
  KP_View::gpuMode = false;
  rt::Stage runtimeStage;
  rt::DisplayStage stage(runtimeStage);
  KP_MapOptions options;
  {
    KP_CameraView view(options);
    stage.addChild(view.bmdNode());
    view.setPosition(100, 50);
    view.setScale(2);
    view.setCameraX(1040);
    view.setCameraY(780);
    stage.setMousePosition({160, 90});
    // (160 - 100) / 2 = 30 and (90 - 50) / 2 = 20.
    EXPECT_EQ(view.mouseX(), 1040 + 30);
    EXPECT_EQ(view.mouseY(), 780 + 20);
    view.setCameraX(0);
    EXPECT_EQ(view.mouseX(), 30);
    stage.removeChild(view.bmdNode());
  }
  KP_View::gpuMode = true;
  {
    KP_CameraView view(options);
    EXPECT_THROW(view.mouseX(), KP_Error);  // the GPU back end has no such reading
  }
  KP_View::gpuMode = gpuMode;
}

}  // namespace
