#pragma once
#include <cstdint>

namespace synth {

// SplitMix64: small, fast, and the same numbers on every machine for a given seed, which is
// what keeps rendered noise reproducible byte for byte.
class Prng {
 public:
  explicit Prng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() noexcept {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double unit() noexcept { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // Uniform in [-1, 1).
  double bipolar() noexcept { return 2 * unit() - 1; }

 private:
  std::uint64_t state_;
};

}  // namespace synth
