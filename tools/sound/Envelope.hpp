#pragma once

namespace synth {

// Attack-decay-sustain-release: a linear rise over `attack`, a curved fall to `sustain` over
// `decay`, held until the gate closes, then a curved fall to silence over `release` from
// wherever it was.
class Envelope {
 public:
  Envelope(double attack, double decay, double sustain, double release, double gate);

  double at(double seconds) const noexcept;
  double end() const noexcept { return gate_ + release_; }

 private:
  double beforeRelease(double seconds) const noexcept;

  double attack_, decay_, sustain_, release_, gate_;
};

}  // namespace synth
