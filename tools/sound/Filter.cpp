/*
 * Runs one sample through the filter, solving both integrators together and keeping their state in
 * band_ and low_ for the next call.
 */
#include "Filter.hpp"

#include <cmath>
#include <numbers>

#include "SampleBuffer.hpp"

namespace synth {

double Filter::process(double input, double cutoffHz) noexcept {
  if (mode_ == FilterMode::None) return input;
  double g = std::tan(std::numbers::pi * cutoffHz / SampleBuffer::kRate);
  double high = (input - (damping_ + g) * band_ - low_) / (1 + damping_ * g + g * g);
  double band = g * high + band_;
  double low = g * band + low_;
  band_ = g * high + band;
  low_ = g * band + low;
  switch (mode_) {
    case FilterMode::Lowpass:
      return low;
    case FilterMode::Highpass:
      return high;
    case FilterMode::Bandpass:
      // Multiplying by the damping holds the gain at the cutoff to 1 for every resonance.
      return band * damping_;
    case FilterMode::None:
      break;
  }
  return input;
}

}  // namespace synth
