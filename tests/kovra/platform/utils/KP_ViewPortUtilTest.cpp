/*
 * Checks how a native area is scaled and placed on a screen, and which rectangle counts as the
 * display.
 */
#include <gtest/gtest.h>

#include "kovra/platform/utils/KP_ViewPortUtil.hpp"
#include "runtime/stage/Stage.hpp"

namespace {

TEST(ViewPort, ScalesNativeOntoScreenByFit) {
  const rt::Rectangle screen{0, 0, 1024, 768};
  const rt::Rectangle native{0, 0, 960, 640};
  struct Case {
    std::string_view fit;
    bool hCentered, vCentered;
    rt::Rectangle expected;
  };
  // SHOW_ALL takes the smaller of 1024/960 = 1.067 and 768/640 = 1.2: the height becomes 682.67,
  // rounded to 683, and y is (768 - 683) / 2 = 42.5. NO_BORDER takes the larger: the width is 1152
  // and x is (1024 - 1152) / 2 = -64. An unknown fit name scales nothing.
  const Case cases[] = {
      {KP_Fit::SHOW_ALL, true, true, {0, 42.5, 1024, 683}},
      {KP_Fit::NO_BORDER, true, true, {-64, 0, 1152, 768}},
      {KP_Fit::FIT_BY_WIDTH, false, false, {0, 0, 1024, 683}},
      {KP_Fit::FIT_BY_HEIGHT, false, true, {0, 0, 1152, 768}},
      {KP_Fit::NONE, true, false, {32, 0, 960, 640}},
      {"stretch", false, false, {0, 0, 960, 640}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fit);
    EXPECT_EQ(KP_ViewPortUtil::getViewPortRect(screen, native, c.fit, c.hCentered, c.vCentered), c.expected);
  }
  EXPECT_EQ(KP_ViewPortUtil::getViewPortRect(screen, native), (rt::Rectangle{0, 0, 960, 640}));
}

TEST(ViewPort, CentringUsesTheScreenPositionAndNoCentringIgnoresIt) {
  const rt::Rectangle screen{10, 20, 200, 100};
  const rt::Rectangle native{0, 0, 100, 100};
  EXPECT_EQ(KP_ViewPortUtil::getViewPortRect(screen, native, KP_Fit::SHOW_ALL),
            (rt::Rectangle{0, 0, 100, 100}));
  // The scale is 1, so x = 10 + (200 - 100) / 2 = 60 and y = 20 + 0.
  EXPECT_EQ(KP_ViewPortUtil::getViewPortRect(screen, native, KP_Fit::SHOW_ALL, true, true),
            (rt::Rectangle{60, 20, 100, 100}));
}

TEST(ViewPort, DisplayRectIsTheFullScreenOnlyOnAMobileDevice) {
  rt::Device& device = rt::Device::current();
  // The device object is shared by the whole process, so this copy is put back at the end.
  const rt::Device saved = device;
  device.fullScreenWidth = 2048;
  device.fullScreenHeight = 1536;
  rt::Stage stage;
  stage.setStageSize(960, 640);
  device.manufacturer = "Desktop";
  EXPECT_EQ(KP_ViewPortUtil::getDisplayRect(stage), (rt::Rectangle{0, 0, 960, 640}));
  device.manufacturer = "iOS";
  EXPECT_EQ(KP_ViewPortUtil::getDisplayRect(stage), (rt::Rectangle{0, 0, 2048, 1536}));
  device = saved;
}

}  // namespace
