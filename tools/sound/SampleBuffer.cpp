/*
 * Mixes frames into one float array by adding, so overlapping voices sum and may pass full scale
 * until normalise brings them back. Turning a loop and scaling both work on the finished mix, so
 * they belong after the last add. pcm16 then converts a copy and leaves the floats as they were.
 */
#include "SampleBuffer.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

SampleBuffer::SampleBuffer(int channels, std::int64_t frames, bool loops)
    : channels_(channels),
      frames_(frames),
      loops_(loops),
      samples_(static_cast<std::size_t>(frames * channels), 0.0f) {}

// The frame must not be negative: neither the modulo nor the end check catches that. A mono buffer
// ignores the right value.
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

void SampleBuffer::startAtQuietestCrossing() {
  if (!loops_ || frames_ < 2) return;
  std::int64_t best = 0;
  // The seam from last frame to first is the candidate to beat, so the loop is turned only for a
  // gentler crossing.
  float gentlest = std::fabs(sample(0, 0)) + std::fabs(sample(frames_ - 1, 0));
  for (std::int64_t f = 1; f < frames_; ++f) {
    float before = sample(f - 1, 0), now = sample(f, 0);
    float across = std::fabs(before) + std::fabs(now);
    if ((before < 0) != (now < 0) && across < gentlest) {
      gentlest = across;
      best = f;
    }
  }
  // Moves whole frames, which keeps left and right paired.
  std::rotate(samples_.begin(), samples_.begin() + best * channels_, samples_.end());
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
    // Clamping comes first, as a float beyond 1 would not fit 16 bits; 0.5 becomes 16384 and -1
    // becomes -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return out;
}

}  // namespace synth
