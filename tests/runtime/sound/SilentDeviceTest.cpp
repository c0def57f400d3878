/*
 * Checks how sounds behave while the audio device cannot open, and after it has been closed and
 * opened again. Both tests work on the one shared AudioDevice::main(), so the order of setting the
 * driver variable, closing and opening decides which driver a step meets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SoundFixture.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace soundtest {
namespace {

// Opens the device on a driver that does not exist, and puts the dummy driver back after.
class SilentDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string before setenv runs, because the pointer getenv returned
    // may not hold it afterwards.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    savedDriver_ = driver ? driver : "dummy";
    device.close();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    rt::DebugLog::clear();
  }
  void TearDown() override {
    setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
    device.close();
  }

  rt::AudioDevice& device = rt::AudioDevice::main();
  std::string savedDriver_;
};

int linesMentioning(const std::string& text) {
  int count = 0;
  // The comparison adds 0 or 1, so a line counts once however often it holds the text.
  for (const auto& line : rt::DebugLog::lines()) count += line.find(text) != std::string::npos;
  return count;
}

TEST_F(SilentDevice, EveryCallIsAHarmlessNoOpAndSoundComesBackWhenTheDeviceDoes) {
  std::string effectPath = writeWav("quiet.wav", {{5000, 5000, framesOf(100)}});
  EXPECT_FALSE(device.open());
  EXPECT_FALSE(device.isOpen());
  EXPECT_FALSE(device.open());  // not tried again until closed
  EXPECT_EQ(linesMentioning("the audio device cannot be opened"), 1);

  rt::Sound effect(effectPath);
  rt::Sound stream(effectPath, rt::SoundKind::Stream);
  // A missing file is still an error without a device; only playing falls silent.
  EXPECT_THROW(rt::Sound((scratchDir() / "absent.wav").string()), rt::Error);
  EXPECT_EQ(effect.play(), nullptr);
  EXPECT_EQ(effect.play(10, 3, rt::SoundTransform{0.5, 1}), nullptr);
  EXPECT_EQ(stream.play(0, 99), nullptr);
  device.stopAll();
  device.pump();
  rt::FrameHub::main().tick();

  // The same sounds play once a device opens; they are decoded for it then.
  setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
  device.close();
  ASSERT_TRUE(device.open());
  OutputCapture capture;
  auto channel = effect.play();
  ASSERT_NE(channel, nullptr);
  auto music = stream.play();
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(tickUntil([&] { return !channel->playing() && !music->playing(); }));
  settle(capture);
  // Each sound is at 5000, and they overlap, so the mixed peak is 5000 + 5000.
  EXPECT_EQ(capture.peak().first, 10000);  // both at once
}

TEST(AudioDevice, SoundsLoadedBeforeTheDeviceReopensPlayOnTheNewOne) {
  auto& device = rt::AudioDevice::main();
  ASSERT_TRUE(device.open());
  rt::Sound sound(writeWav("reopen.wav", {{7000, 7000, framesOf(30)}}));
  // 1000 passes of 30 ms last 30 seconds, so this play is still running when the device closes.
  auto before = sound.play(0, 1000);
  ASSERT_NE(before, nullptr);
  auto completions = countCompletions(*before);
  device.close();
  EXPECT_FALSE(before->playing());
  ASSERT_TRUE(device.open());
  OutputCapture capture;
  auto after = sound.play();
  ASSERT_NE(after, nullptr);
  ASSERT_TRUE(tickUntil([&] { return !after->playing(); }));
  settle(capture);
  EXPECT_EQ(capture.peak().first, 7000);
  // Closing the device ends a play as a stop does, with no completion.
  EXPECT_EQ(*completions, 0);
}

}  // namespace
}  // namespace soundtest
