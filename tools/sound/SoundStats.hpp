#pragma once
#include <cstdint>
#include <vector>

namespace synth {

// What can be told of a sound without hearing it. Levels are shares of full scale.
struct SoundStats {
  double seconds = 0;
  double peak = 0;
  double rms = 0;
  double crossingsPerSecond = 0;  // zero crossings of the first channel: high for hiss, low for rumble

  static SoundStats measure(const std::vector<std::int16_t>& interleaved, int channels, int rate);
};

}  // namespace synth
