#pragma once
#include <cstdint>
#include <vector>

#include "SampleBuffer.hpp"

namespace synth {

// 16-bit PCM WAV at the buffer's rate and channel count.
class WavWriter {
 public:
  WavWriter() = delete;
  static std::vector<std::uint8_t> encode(const SampleBuffer& buffer);
};

}  // namespace synth
