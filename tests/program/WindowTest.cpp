// The program a player starts, in a real X window (Xvfb): it bakes, opens level 1 and shows it.
#include <cstdio>

#include "program/ProgramFixture.hpp"
#include "program/XWindowRun.hpp"

namespace programtest {
namespace {

TEST_F(Program, UnderXvfbTheGameOpensLevelOneInAWindow) {
  if (!XWindowRun::xvfbInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
  if (!AppParts::game().makeGame) GTEST_SKIP() << "the gameplay is not merged yet: no game to play";
  const XWindowRun window(output);
  ASSERT_EQ(window.run("--level 1 --frames 240"), 0) << window.log();
  const Picture picture = window.screenshot();
  ASSERT_EQ(picture.width(), 960) << window.log();
  ASSERT_EQ(picture.height(), 640);
  const std::string text = window.log();
  EXPECT_NE(text.find("from start to the first frame of play"), std::string::npos) << text;
  // The bake took frames of its own, with the launch screen up and its bar filling.
  unsigned launchFrames = 0;
  double firstBar = 0, lastBar = 0;
  const auto at = text.find("brakmoor: the launch screen showed for");
  ASSERT_NE(at, std::string::npos) << text;
  ASSERT_EQ(std::sscanf(text.c_str() + at,
                        "brakmoor: the launch screen showed for %u frames, its bar from %lf%% to %lf%%",
                        &launchFrames, &firstBar, &lastBar),
            3);
  EXPECT_GE(launchFrames, 2u) << text;
  EXPECT_GT(lastBar, 0) << text;
  EXPECT_LE(firstBar, lastBar) << text;
  // Sampled where level 1 puts things on the desktop default (game scale 18/13; the view at the
  // room's left edge, as low as the room goes): the floor, the hero standing at its start, the
  // pause button, the block supply and the touch arrows of the HUD.
  const std::uint32_t sky = picture.at(480, 200);
  const std::uint32_t floor = picture.at(480, 600);
  EXPECT_TRUE(red(floor) > 0x80 && red(floor) > green(floor) && green(floor) > blue(floor))
      << std::hex << floor;  // earth
  const std::uint32_t pause = picture.at(66, 62);
  EXPECT_TRUE(green(pause) > red(pause) + 0x40 && blue(pause) > red(pause) + 0x40)
      << std::hex << pause;             // teal
  EXPECT_NE(picture.at(900, 60), sky);  // the supply slot
  // The faces of the two arrows (bottom left) and of the jump button (bottom right).
  for (auto [x, y] : {std::pair{20, 500}, std::pair{400, 500}, std::pair{880, 500}})
    EXPECT_TRUE(red(picture.at(x, y)) > 0xC0 && green(picture.at(x, y)) > 0xA0 &&
                blue(picture.at(x, y)) < 0xA0)
        << x << "," << y << " " << std::hex << picture.at(x, y);
  // The hero's dark suit, standing on the floor at room x 104; nothing else there is dark.
  EXPECT_GT(picture.count(125, 400, 165, 495, dark), 150);
  EXPECT_TRUE(dark(picture.at(144, 440))) << std::hex << picture.at(144, 440);
  EXPECT_EQ(picture.count(460, 400, 500, 470, dark), 0);
}

}  // namespace
}  // namespace programtest
