/*
 * Builds a WAV file in memory: a 44-byte header followed by the samples, with sizes taken from the
 * converted samples before anything is written.
 */
#include "WavWriter.hpp"

namespace synth {
namespace {

// Sends the lowest byte first whatever the host's byte order, so 0x0102 in two bytes becomes 02
// 01.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void put(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> WavWriter::encode(const SampleBuffer& buffer) {
  std::vector<std::int16_t> samples = buffer.pcm16();
  const auto channels = static_cast<std::uint32_t>(buffer.channels());
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  put(out, "RIFF");
  // Counts what follows this field: the other 36 header bytes and the data.
  put(out, 36 + dataBytes, 4);
  put(out, "WAVE");
  put(out, "fmt ");
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, channels, 2);
  put(out, SampleBuffer::kRate, 4);
  // Bytes per second, then bytes per frame: 88200 and 2 for mono.
  put(out, SampleBuffer::kRate * channels * 2, 4);
  put(out, channels * 2, 2);
  put(out, 16, 2);
  put(out, "data");
  put(out, dataBytes, 4);
  for (std::int16_t s : samples) put(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace synth
