#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "OutputCapture.hpp"
#include "TestWav.hpp"
#include "runtime/sound/AudioDevice.hpp"
#include "runtime/sound/Sound.hpp"

namespace soundtest {

// Ticks the main frame hub (which pumps the device) until `done` holds; false on time-out.
bool tickUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Ticks for about `ms` of real time.
void tickFor(int ms);

// Waits until the mixer has sent the buffer it is working on and one more: what was mixed
// before the call is then all in the capture.
void settle(OutputCapture& capture);
// The peak levels of output mixed wholly after the call.
std::pair<int, int> peakFromNow(OutputCapture& capture);

// Counts the "soundComplete" notifications of a channel.
std::shared_ptr<int> countCompletions(rt::SoundChannel& channel);

// Every test starts with the device open in the format the test sounds are written in, nothing
// playing, and an empty capture of the output.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  rt::AudioDevice& device = rt::AudioDevice::main();
  std::optional<OutputCapture> capture;
};

}  // namespace soundtest
