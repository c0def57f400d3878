// The program a player starts, in a real X window (Xvfb): it bakes, opens level 1 and shows it.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "program/ProgramFixture.hpp"

namespace programtest {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

Picture readPng(const fs::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
  if (!data) return p;
  for (int i = 0; i < p.width * p.height; ++i)
    p.rgb.push_back((std::uint32_t(data[3 * i]) << 16) | (std::uint32_t(data[3 * i + 1]) << 8) |
                    data[3 * i + 2]);
  stbi_image_free(data);
  return p;
}

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(Program, UnderXvfbTheGameOpensLevelOneInAWindow) {
  if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  if (!AppParts::game().makeGame) GTEST_SKIP() << "the gameplay is not merged yet: no game to play";
  const fs::path shot = output / "window.png";
  const fs::path log = output / "window.log";
  // The X server's client libraries (D-Bus, the GL driver) keep allocations to the end of the
  // process; the leak check of a sanitizer build stays with the in-process tests.
  const std::string command =
      "env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
      "xvfb-run -a -s '-screen 0 1280x1024x24' " +
      std::string(BRAKMOOR_EXE) + " --level 1 --frames 240 --stats --screenshot " + shot.string() +
      " --save-dir " + (output / "saves").string() + " > " + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_EQ(status, 0) << readText(log);
  const Picture picture = readPng(shot);
  ASSERT_EQ(picture.width, 960) << readText(log);
  ASSERT_EQ(picture.height, 640);
  const std::string text = readText(log);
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
  auto r = [](std::uint32_t c) { return int(c >> 16); };
  auto g = [](std::uint32_t c) { return int((c >> 8) & 0xFF); };
  auto b = [](std::uint32_t c) { return int(c & 0xFF); };
  const std::uint32_t sky = picture.at(480, 200);
  const std::uint32_t floor = picture.at(480, 600);
  EXPECT_TRUE(r(floor) > 0x80 && r(floor) > g(floor) && g(floor) > b(floor)) << std::hex << floor;  // earth
  const std::uint32_t pause = picture.at(66, 62);
  EXPECT_TRUE(g(pause) > r(pause) + 0x40 && b(pause) > r(pause) + 0x40) << std::hex << pause;  // teal
  EXPECT_NE(picture.at(900, 60), sky);  // the supply slot
  // The faces of the two arrows (bottom left) and of the jump button (bottom right).
  for (auto [x, y] : {std::pair{20, 500}, std::pair{400, 500}, std::pair{880, 500}})
    EXPECT_TRUE(r(picture.at(x, y)) > 0xC0 && g(picture.at(x, y)) > 0xA0 && b(picture.at(x, y)) < 0xA0)
        << x << "," << y << " " << std::hex << picture.at(x, y);
  // The hero's dark suit, standing on the floor at room x 104; nothing else there is dark.
  auto dark = [&](std::uint32_t c) { return std::max({r(c), g(c), b(c)}) < 0x60; };
  int hero = 0;
  for (int y = 400; y < 495; ++y)
    for (int x = 125; x < 165; ++x)
      if (dark(picture.at(x, y))) ++hero;
  EXPECT_GT(hero, 150);
  EXPECT_TRUE(dark(picture.at(144, 440))) << std::hex << picture.at(144, 440);
  int elsewhere = 0;
  for (int y = 400; y < 470; ++y)
    for (int x = 460; x < 500; ++x)
      if (dark(picture.at(x, y))) ++elsewhere;
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
}  // namespace programtest
