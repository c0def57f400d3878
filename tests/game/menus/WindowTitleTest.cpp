// The program a player starts, in a real X window (Xvfb): the launch screen, then the title.
#define STB_IMAGE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MenusWindow, UnderXvfbTheLaunchScreenGivesWayToTheTitle) {
  if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path output = fs::path(KOVRA_TEST_OUTPUT) / "menus" / "window";
  fs::remove_all(output);
  fs::create_directories(output);
  const fs::path shot = output / "title.png", log = output / "title.log";
  const std::string command =
      "env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
      "xvfb-run -a -s '-screen 0 1280x1024x24' " +
      std::string(BRAKMOOR_EXE) + " --frames 300 --stats --screenshot " + shot.string() + " --save-dir " +
      (output / "saves").string() + " > " + log.string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << readText(log);
  EXPECT_NE(readText(log).find("brakmoor: the launch screen showed for"), std::string::npos) << readText(log);
  int width = 0, height = 0, channels = 0;
  unsigned char* rgb = stbi_load(shot.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(rgb, nullptr) << readText(log);
  ASSERT_EQ(width, 960);
  ASSERT_EQ(height, 640);
  auto at = [&](int x, int y) {
    const unsigned char* p = rgb + 3 * (static_cast<std::size_t>(y) * width + x);
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
  };
  // The play button's orange face above its icon (design (205, 20), radius 125), the backdrop's
  // sky at the top.
  const std::uint32_t play = at(480 + 205 * 5 / 6, 320 + (20 - 90) * 5 / 6);
  const std::uint32_t sky = at(480, 2);
  stbi_image_free(rgb);
  EXPECT_GT(play >> 16, 0xC0u) << std::hex << play;
  EXPECT_LT(play & 0xFF, 0x80u) << std::hex << play;
  EXPECT_GT(sky & 0xFF, 0xC0u) << std::hex << sky;
}

}  // namespace
