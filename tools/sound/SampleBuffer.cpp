#include "SampleBuffer.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

SampleBuffer::SampleBuffer(int channels, std::int64_t frames, bool loops)
    : channels_(channels),
      frames_(frames),
      loops_(loops),
      samples_(static_cast<std::size_t>(frames * channels), 0.0f) {}

void SampleBuffer::add(std::int64_t frame, float left, float right) {
  if (frames_ == 0) return;
  if (loops_) {
    frame %= frames_;
  } else if (frame >= frames_) {
    return;
  }
  std::size_t at = static_cast<std::size_t>(frame * channels_);
  if (channels_ == 1) {
    samples_[at] += left;
  } else {
    samples_[at] += left;
    samples_[at + 1] += right;
  }
}

void SampleBuffer::normalise(double peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  if (loudest == 0) return;
  float scale = static_cast<float>(peak / loudest);
  for (float& s : samples_) s *= scale;
}

std::vector<std::int16_t> SampleBuffer::pcm16() const {
  std::vector<std::int16_t> out(samples_.size());
  std::transform(samples_.begin(), samples_.end(), out.begin(), [](float s) {
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return out;
}

}  // namespace synth
