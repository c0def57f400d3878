#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundtest {

// A stretch of constant level, in the device's own format (44.1 kHz, 16-bit stereo), so the
// mixer plays the samples unchanged and the output can be compared exactly.
struct Level {
  std::int16_t left;
  std::int16_t right;
  int frames;
};

constexpr int kRate = 44100;
constexpr int framesOf(int ms) { return ms * kRate / 1000; }

// The folder the tests write their sounds into; removed when the tests end.
std::filesystem::path scratchDir();

// Writes a PCM WAV file of the given levels and returns its path.
std::string writeWav(const std::string& name, const std::vector<Level>& levels);

}  // namespace soundtest
