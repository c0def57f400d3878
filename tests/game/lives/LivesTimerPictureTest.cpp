/*
 * Draws the lives counter and the refill timer once with full lives and once with none, and judges
 * the two pictures by counting or sampling pixels. Both widgets follow the static count in Lives,
 * so one setLives call changes both. The test moves the manual clock and calls onEnterFrame
 * itself, which makes the countdown text and the picture repeatable.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/lives/LivesTimer.hpp"
#include "game/support/MenuArt.hpp"
#include "game/views/BitmapText.hpp"
#include "runtime/gpu/PngFile.hpp"
#include "runtime/storage/RecordFolder.hpp"

namespace {

namespace fs = std::filesystem;

// The level list's lives widget and the game screen's counter on the GPU stage, drawn by the
// software renderer of the headless GPU.
class LivesPicture : public testing::Test {
 protected:
  void SetUp() override {
    gpu().gpu.setColor(0x000000);
    const fs::path root = fs::path(KOVRA_TEST_OUTPUT) / "lives-picture";
    fs::remove_all(root);
    folder = std::make_unique<rt::RecordFolder>(root);
    // The count is static and outlives a test, so it is set to full before the widgets are built.
    Lives::lives = Lives::MAX_LIVES;
    counter = std::make_unique<Lives>();
    timer = std::make_unique<LivesTimer>(folder.get());
    counter->setPosition(100, 100);
    timer->setPosition(300, 100);
    gpu().gpu.addChild(&counter->gpuNode());
    gpu().gpu.addChild(&timer->gpuNode());
  }
  void TearDown() override {
    // The stage is shared through MenuArt, so both nodes leave it before their widgets are
    // destroyed.
    gpu().gpu.removeChild(&counter->gpuNode());
    gpu().gpu.removeChild(&timer->gpuNode());
    timer.reset();
    counter.reset();
  }
  static gputest::HeadlessGpu& gpu() { return menutest::MenuArt::get().gpu(); }
  // Lets the pulse end, then draws.
  rt::ArgbImage picture(const std::string& file) {
    for (int i = 0; i < 2 * Lives::PULSE_FRAMES + 2; ++i) rt::FrameHub::main().tick();
    rt::ArgbImage image = gpu().gpu.renderToImage();
    rt::gpu::PngFile::write(image, menutest::outputPath(file));
    return image;
  }
  // Pixels of a box that are not the stage's black.
  static int drawn(const rt::ArgbImage& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += (image.at(x, y) & 0xFFFFFF) != 0;
    return count;
  }

  std::unique_ptr<rt::RecordFolder> folder;
  std::unique_ptr<Lives> counter;
  std::unique_ptr<LivesTimer> timer;
};

TEST_F(LivesPicture, TheWidgetShowsTheCountdownWhileLivesAreMissingAndTheButtonAtNone) {
  rt::ArgbImage full = picture("lives-full.png");
  EXPECT_GT(drawn(full, 80, 80, 120, 120), 400) << "the counter's icon";
  const int buttonX = 300 + 134;
  const int digitsX = 300 + 48;

  Lives::setLives(0);
  // One second off the full 15 minutes leaves 899,000 ms, which reads 14:59.
  menutest::MenuArt::get().clock().advance(1000);
  timer->onEnterFrame();
  EXPECT_EQ(timer->fldTimer()->text(), "14:59");
  rt::ArgbImage empty = picture("lives-empty.png");
  // Adding 40 to red, instead of subtracting it from green, keeps the unsigned values from
  // wrapping when green is small.
  auto green = [](std::uint32_t p) { return ((p >> 8) & 0xFF) > ((p >> 16) & 0xFF) + 40; };
  EXPECT_TRUE(green(empty.at(buttonX, 115))) << "the green watch-video button shows at no lives";
  EXPECT_FALSE(green(full.at(buttonX, 115))) << "and not while lives are full";
  int changed = 0;
  // The box holds 30 by 40 pixels, 1200 in all, of which more than 50 must differ.
  for (int y = 85; y < 115; ++y)
    for (int x = digitsX; x < digitsX + 40; ++x) changed += full.at(x, y) != empty.at(x, y);
  EXPECT_GT(changed, 50) << "the countdown digits replace the full-lives text";
}

}  // namespace
