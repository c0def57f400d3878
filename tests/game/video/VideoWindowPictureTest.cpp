/*
 * Draws the video window through the headless GPU and judges the resulting image by counting
 * near-white pixels in the areas where texts belong. The GPU and its stage are shared by the test
 * program, so SetUp attaches a new window and runs its show animation out, and TearDown detaches
 * it. A touch goes in as pointer events at screen coordinates and so passes through the stage's
 * own hit test.
 */
#include <gtest/gtest.h>

#include "game/lives/Lives.hpp"
#include "game/services/GameServices.hpp"
#include "game/support/MenuArt.hpp"
#include "game/video/VideoWindow.hpp"
#include "kovra/platform/events/KP_WindowEvent.hpp"
#include "runtime/gpu/PngFile.hpp"
#include "runtime/stage/Device.hpp"
#include "runtime/stage/sdl/PointerInput.hpp"

namespace {

// The window on the GPU stage, centred as the screen manager places it, drawn by the software
// renderer of the headless GPU.
class VideoWindowPicture : public testing::Test {
 protected:
  void SetUp() override {
    // Black is the colour that the tests compare with outside the window.
    gpu().gpu.setColor(0x000000);
    GameServices::install(rt::OutsideServices::desktop());
    window = std::make_unique<VideoWindow>(KOVRA_ASSETS);
    window->setX(menutest::kWidth / 2);
    window->setY(menutest::kHeight / 2);
    gpu().gpu.addChild(&window->gpuNode());
    window->showAnimation();
    // Presses are ignored while the window is still being shown, so the animation must finish; the
    // limit of 60 updates keeps a stuck one from hanging the test.
    for (int i = 0; i < 60 && !window->tweenerIsEmpty(); ++i) window->update();
  }
  void TearDown() override {
    // The stage outlives the test, so the node leaves it before the window is destroyed.
    gpu().gpu.removeChild(&window->gpuNode());
    window.reset();
  }
  static gputest::HeadlessGpu& gpu() { return menutest::MenuArt::get().gpu(); }
  rt::ArgbImage picture(const std::string& file) {
    rt::ArgbImage image = gpu().gpu.renderToImage();
    rt::gpu::PngFile::write(image, menutest::outputPath(file));
    return image;
  }
  // Pixels of a screen row band that are near white: the atlas texts.
  static int whitePixels(const rt::ArgbImage& image, int x0, int y0, int x1, int y1) {
    // The right and bottom bounds are exclusive, and a pixel counts when red, green and blue are
    // each above 235.
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        std::uint32_t p = image.at(x, y);
        if (((p >> 16) & 0xFF) > 235 && ((p >> 8) & 0xFF) > 235 && (p & 0xFF) > 235) ++count;
      }
    return count;
  }
  // A press and a release at the same point, with the same pointer id.
  void touch(double x, double y) {
    gpu().gpu.handlePointer({rt::PointerInput::Kind::Down, 0, x, y});
    gpu().gpu.handlePointer({rt::PointerInput::Kind::Up, 0, x, y});
  }

  std::unique_ptr<VideoWindow> window;
};

TEST_F(VideoWindowPicture, TheWindowShowsItsTextsAndTheStatusLineOnlyWhenThereIsOne) {
  // The areas are offsets from the centre at 480, 320: the title is sought in x 300 to 660 and y
  // 180 to 220.
  const int cx = menutest::kWidth / 2, cy = menutest::kHeight / 2;
  rt::ArgbImage open = picture("video-window.png");
  EXPECT_GT(whitePixels(open, cx - 180, cy - 140, cx + 180, cy - 100), 200) << "the title";
  EXPECT_GT(whitePixels(open, cx - 285, cy - 40, cx + 285, cy + 50), 1000) << "the message";
  EXPECT_GT(whitePixels(open, cx - 170, cy + 130, cx + 160, cy + 160), 200) << "the button label";
  EXPECT_EQ(whitePixels(open, 0, cy + 205, menutest::kWidth, cy + 240), 0) << "no status line";
  EXPECT_NE(open.at(cx, cy), 0xFF000000u) << "the window's background";
  EXPECT_EQ(open.at(5, 5), 0xFF000000u) << "nothing outside the window";

  // On a desktop a press would refill the lives at once, so the device poses as Android for this
  // one press. The name is global and is put back straight after.
  rt::Device::current().manufacturer = "Android SDL";
  window->pressWatch();  // offline
  rt::Device::current().manufacturer = "Desktop";
  rt::ArgbImage offline = picture("video-window-offline.png");
  EXPECT_GT(whitePixels(offline, 0, cy + 205, menutest::kWidth, cy + 240), 200)
      << "\"No internet connection!\"";
}

TEST_F(VideoWindowPicture, ATouchOnTheWatchButtonRefillsTheLivesOnADesktop) {
  Lives::lives = 0;
  int closes = 0;
  auto listener = window->addEventListener(KP_WindowEvent::CLOSE_WINDOW, [&](rt::Event&) { ++closes; });
  // This is the point 474, 472, inside the area where the button label was counted above.
  touch(menutest::kWidth / 2 - 6, menutest::kHeight / 2 + 152);
  EXPECT_EQ(Lives::lives, Lives::MAX_LIVES);
  EXPECT_EQ(closes, 1);
}

}  // namespace
