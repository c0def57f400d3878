#pragma once
#include <cstdint>
#include <vector>

#include "SampleBuffer.hpp"

namespace synth {

// Ogg Vorbis (VBR at `quality`) through libvorbisenc. The stream's serial number is fixed, so
// the same samples always give the same file.
class OggWriter {
 public:
  static constexpr int kSerial = 0x4B6F7672;

  OggWriter() = delete;
  static std::vector<std::uint8_t> encode(const SampleBuffer& buffer, double quality);
};

}  // namespace synth
