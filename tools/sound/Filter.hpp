#pragma once
#include "VoiceSpec.hpp"

namespace synth {

// A state-variable filter (trapezoidal integration), stable at any cutoff below Nyquist, so a
// cutoff may sweep sample by sample.
class Filter {
 public:
  Filter(FilterMode mode, double resonance) : mode_(mode), damping_(1 / resonance) {}

  double process(double input, double cutoffHz) noexcept;

 private:
  FilterMode mode_;
  double damping_;
  double low_ = 0, band_ = 0;
};

}  // namespace synth
