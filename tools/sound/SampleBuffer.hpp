#pragma once
#include <cstdint>
#include <vector>

namespace synth {

// Rendered audio at kRate, interleaved when stereo. A looping buffer wraps whatever is added
// past its end round to its start, so a loop's tails ring on into its beginning and the seam
// is continuous.
class SampleBuffer {
 public:
  static constexpr int kRate = 44100;

  SampleBuffer(int channels, std::int64_t frames, bool loops);

  int channels() const noexcept { return channels_; }
  std::int64_t frames() const noexcept { return frames_; }
  bool loops() const noexcept { return loops_; }
  float sample(std::int64_t frame, int channel) const noexcept {
    return samples_[static_cast<std::size_t>(frame * channels_ + channel)];
  }

  // Adds one frame; in a looping buffer the frame is taken modulo the length, in another
  // frames past the end are dropped.
  void add(std::int64_t frame, float left, float right);
  // Turns a loop round so that it starts where its first channel crosses zero most gently: a
  // play from the start then begins without a click, and the seam stays where it was smooth.
  void startAtQuietestCrossing();
  // Scales everything so the loudest sample is `peak` (silence stays silence).
  void normalise(double peak);
  // 16-bit signed samples, interleaved, rounded to nearest.
  std::vector<std::int16_t> pcm16() const;

 private:
  int channels_;
  std::int64_t frames_;
  bool loops_;
  std::vector<float> samples_;
};

}  // namespace synth
