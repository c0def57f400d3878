/*
 * Sets up the dummy audio driver for the whole test run and gives the sound tests their waiting
 * helpers. Time passes by ticking the main frame hub and sleeping 5 ms in turn, so completions are
 * delivered while a test waits.
 */
#include "SoundFixture.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/stage/FrameHub.hpp"

namespace soundtest {
namespace {

// Tests never reach a real sound card, whatever the caller's environment says.
class HeadlessAudio : public ::testing::Environment {
 public:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override {
    rt::AudioDevice::main().close();
    std::error_code ignored;
    std::filesystem::remove_all(scratchDir(), ignored);
  }
};

// GoogleTest owns the environment once it is registered and deletes it itself.
[[maybe_unused]] ::testing::Environment* const headlessAudio =
    ::testing::AddGlobalTestEnvironment(new HeadlessAudio);

}  // namespace

bool tickUntil(const std::function<bool()>& done, int timeoutMs) {
  // Counts the sleeps, not the clock, so slow ticks stretch the time-out. Even a time-out of 0
  // gives one tick and one check.
  for (int waited = 0; waited <= timeoutMs; waited += 5) {
    rt::FrameHub::main().tick();
    if (done()) return true;
    SDL_Delay(5);
  }
  return false;
}

void tickFor(int ms) {
  Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(ms);
  while (SDL_GetTicks64() < end) {
    rt::FrameHub::main().tick();
    SDL_Delay(5);
  }
}

void settle(OutputCapture& capture) {
  std::size_t wanted = capture.frameCount() + 2 * rt::AudioDevice::kBufferFrames;
  EXPECT_TRUE(tickUntil([&] { return capture.frameCount() >= wanted; })) << "the mixer stalled";
}

std::pair<int, int> peakFromNow(OutputCapture& capture) {
  capture.clear();
  settle(capture);
  // The first round lets output mixed before the call drain into the capture; clearing again
  // leaves only later buffers to measure.
  capture.clear();
  settle(capture);
  return capture.peak();
}

void SoundTest::SetUp() {
  ASSERT_TRUE(device.open());
  int frequency = 0;
  Uint16 format = 0;
  int outputs = 0;
  Mix_QuerySpec(&frequency, &format, &outputs);
  ASSERT_EQ(frequency, kRate);
  ASSERT_EQ(format, AUDIO_S16SYS);
  ASSERT_EQ(outputs, 2);
  device.stopAll();
  device.pump();
  capture.emplace();
}

void SoundTest::TearDown() {
  device.stopAll();
  device.pump();
  capture.reset();
}

std::shared_ptr<int> countCompletions(rt::SoundChannel& channel) {
  // The listener shares the counter, so it stays valid whichever side goes first.
  auto count = std::make_shared<int>(0);
  channel.addEventListener(rt::SoundChannel::kSoundComplete, [count](rt::Event&) { ++*count; });
  return count;
}

}  // namespace soundtest
