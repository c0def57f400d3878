/*
 * Measures length, peak, loudness and zero crossings in 16-bit samples. Peak and rms take in the
 * samples of all channels together, while crossings follow the first channel alone.
 */
#include "SoundStats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace synth {

SoundStats SoundStats::measure(const std::vector<std::int16_t>& interleaved, int channels, int rate) {
  SoundStats stats;
  if (interleaved.empty() || channels <= 0) return stats;
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  stats.seconds = static_cast<double>(frames) / rate;
  double squares = 0;
  int loudest = 0;
  for (std::int16_t s : interleaved) {
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    squares += static_cast<double>(s) * s;
  }
  stats.peak = loudest / 32768.0;
  stats.rms = std::sqrt(squares / static_cast<double>(interleaved.size())) / 32768.0;
  std::size_t crossings = 0;
  for (std::size_t f = 1; f < frames; ++f) {
    auto before = interleaved[(f - 1) * static_cast<std::size_t>(channels)];
    auto now = interleaved[f * static_cast<std::size_t>(channels)];
    // Zero counts as positive, so 5, 0, -5 is one crossing. A steady 100 Hz sine gives about 200 a
    // second.
    if ((before < 0) != (now < 0)) ++crossings;
  }
  stats.crossingsPerSecond = static_cast<double>(crossings) / stats.seconds;
  return stats;
}

}  // namespace synth
