#pragma once
#include <cstdint>

#include "SampleBuffer.hpp"
#include "VoiceSpec.hpp"

namespace synth {

// One sounding of a voice: when it starts, how long it is held, at what pitch and strength,
// and the seed of its noise.
struct Sounding {
  std::int64_t startFrame = 0;
  double gateSeconds = 0;
  double pitch = 0;
  double velocity = 1;
  std::uint64_t seed = 1;
};

// Renders soundings of a voice into a buffer, with their echoes.
class VoiceRenderer {
 public:
  VoiceRenderer() = delete;
  static void render(const VoiceSpec& voice, const Sounding& sounding, SampleBuffer& out);

 private:
  static std::vector<double> dry(const VoiceSpec& voice, const Sounding& sounding);
  static double frequencyAt(const VoiceSpec& voice, const Sounding& sounding, double seconds);
  static double cutoffAt(const VoiceSpec& voice, double seconds, double lengthSeconds);
};

}  // namespace synth
