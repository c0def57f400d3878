#include "Envelope.hpp"

namespace synth {
namespace {

// Falls fast at first and slowly at the end, as a struck or plucked sound does.
double fall(double from, double to, double progress) {
  double left = 1 - progress;
  return to + (from - to) * left * left;
}

}  // namespace

Envelope::Envelope(double attack, double decay, double sustain, double release, double gate)
    : attack_(attack), decay_(decay), sustain_(sustain), release_(release), gate_(gate) {}

double Envelope::beforeRelease(double seconds) const noexcept {
  if (seconds < attack_) return seconds / attack_;
  double intoDecay = seconds - attack_;
  if (intoDecay < decay_) return fall(1, sustain_, intoDecay / decay_);
  return sustain_;
}

double Envelope::at(double seconds) const noexcept {
  if (seconds < 0) return 0;
  if (seconds < gate_) return beforeRelease(seconds);
  double intoRelease = seconds - gate_;
  if (intoRelease >= release_) return 0;
  return fall(beforeRelease(gate_), 0, intoRelease / release_);
}

}  // namespace synth
