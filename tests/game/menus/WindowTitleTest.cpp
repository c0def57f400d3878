// The program a player starts, in a real X window (Xvfb): the launch screen, then the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program/XWindowRun.hpp"

namespace {

using programtest::XWindowRun;

TEST(MenusWindow, UnderXvfbTheLaunchScreenGivesWayToTheTitle) {
  if (!XWindowRun::xvfbInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
  const XWindowRun window(std::filesystem::path(KOVRA_TEST_OUTPUT) / "menus" / "window");
  ASSERT_EQ(window.run("--frames 300"), 0) << window.log();
  EXPECT_NE(window.log().find("brakmoor: the launch screen showed for"), std::string::npos) << window.log();
  const programtest::Picture picture = window.screenshot();
  ASSERT_EQ(picture.width(), 960) << window.log();
  ASSERT_EQ(picture.height(), 640);
  // The play button's orange face above its icon (design (205, 20), radius 125), the backdrop's
  // sky at the top.
  const std::uint32_t play = picture.at(480 + 205 * 5 / 6, 320 + (20 - 90) * 5 / 6);
  const std::uint32_t sky = picture.at(480, 2);
  EXPECT_GT(play >> 16, 0xC0u) << std::hex << play;
  EXPECT_LT(play & 0xFF, 0x80u) << std::hex << play;
  EXPECT_GT(sky & 0xFF, 0xC0u) << std::hex << sky;
}

}  // namespace
