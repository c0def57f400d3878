#pragma once
#include <cstdint>

#include "Prng.hpp"
#include "VoiceSpec.hpp"

namespace synth {

// One waveform, sample by sample, at a frequency that may change every sample. Square and saw
// are band-limited at their edges (PolyBLEP) so high notes do not alias into hiss; noise and
// crackle draw from their own seeded generator.
class Oscillator {
 public:
  Oscillator(Waveform wave, double duty, std::uint64_t seed) : wave_(wave), duty_(duty), random_(seed) {}

  double next(double frequencyHz) noexcept;

 private:
  double tone(double step) noexcept;
  double noise(double step) noexcept;
  double crackle(double clicksPerSecond) noexcept;

  Waveform wave_;
  double duty_;
  Prng random_;
  double phase_ = 0;
  double held_ = 0;
  double click_ = 0;
};

}  // namespace synth
