#include "Oscillator.hpp"

#include <cmath>
#include <numbers>

#include "SampleBuffer.hpp"

namespace synth {
namespace {

// The correction that rounds off a unit step at phase 0 over one sample on either side.
double polyBlep(double phase, double step) {
  if (phase < step) {
    double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

double wrapped(double phase) { return phase - std::floor(phase); }

}  // namespace

double Oscillator::next(double frequencyHz) noexcept {
  double step = frequencyHz / SampleBuffer::kRate;
  if (wave_ == Waveform::Noise) return noise(step);
  if (wave_ == Waveform::Crackle) return crackle(frequencyHz);
  double out = tone(step);
  phase_ = wrapped(phase_ + step);
  return out;
}

double Oscillator::tone(double step) noexcept {
  switch (wave_) {
    case Waveform::Sine:
      return std::sin(2 * std::numbers::pi * phase_);
    case Waveform::Triangle:
      return phase_ < 0.5 ? 4 * phase_ - 1 : 3 - 4 * phase_;
    case Waveform::Saw:
      return 2 * phase_ - 1 - polyBlep(phase_, step);
    case Waveform::Square: {
      double out = phase_ < duty_ ? 1 : -1;
      return out + polyBlep(phase_, step) - polyBlep(wrapped(phase_ - duty_ + 1), step);
    }
    default:
      return 0;
  }
}

// White noise, or held for 1/frequency seconds at a time when a frequency is given (the
// coarse, pitched noise of old sound chips).
double Oscillator::noise(double step) noexcept {
  if (step <= 0) return random_.bipolar();
  phase_ += step;
  if (phase_ >= 1 || held_ == 0) {
    phase_ = wrapped(phase_);
    held_ = random_.bipolar();
  }
  return held_;
}

// Sparse clicks of random strength, each dying away within a millisecond or so.
double Oscillator::crackle(double clicksPerSecond) noexcept {
  click_ *= 0.85;
  if (random_.unit() < clicksPerSecond / SampleBuffer::kRate) click_ += random_.bipolar();
  return click_;
}

}  // namespace synth
