/*
 * Records what SDL_mixer sends out by hooking its post-mix callback, then lets a test query the
 * samples. The callback appends on the audio thread, while readers copy or count under the same
 * mutex.
 */
#include "OutputCapture.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace soundtest {

// SDL_mixer keeps a single post-mix hook, so only one capture can record at a time, and it must
// stay at this address.
OutputCapture::OutputCapture() { Mix_SetPostMix(&OutputCapture::record, this); }

OutputCapture::~OutputCapture() { Mix_SetPostMix(nullptr, nullptr); }

void OutputCapture::record(void* self, std::uint8_t* stream, int length) {
  auto* capture = static_cast<OutputCapture*>(self);
  // length is in bytes and samples are 16 bits wide: 4096 bytes give 2048 samples, or 1024 stereo
  // frames.
  std::vector<std::int16_t> block(static_cast<std::size_t>(length) / 2);
  std::memcpy(block.data(), stream, block.size() * 2);
  std::lock_guard lock(capture->mutex_);
  capture->samples_.insert(capture->samples_.end(), block.begin(), block.end());
}

void OutputCapture::clear() {
  std::lock_guard lock(mutex_);
  samples_.clear();
}

std::size_t OutputCapture::frameCount() const {
  std::lock_guard lock(mutex_);
  return samples_.size() / 2;
}

std::vector<std::pair<int, int>> OutputCapture::frames() const {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<int, int>> out;
  for (std::size_t i = 0; i + 1 < samples_.size(); i += 2) out.emplace_back(samples_[i], samples_[i + 1]);
  return out;
}

std::vector<OutputCapture::Stretch> OutputCapture::runs(bool left, int tolerance) const {
  std::vector<Stretch> out;
  for (auto [l, r] : frames()) {
    int value = left ? l : r;
    // Silence is skipped without ending a stretch, and later values are compared with the
    // stretch's first: 100, 0, 101, 102 with tolerance 1 gives 100 for two frames, then 102 for
    // one.
    if (value == 0) continue;
    if (!out.empty() && std::abs(value - out.back().value) <= tolerance) {
      ++out.back().frames;
    } else {
      out.push_back({value, 1});
    }
  }
  return out;
}

std::pair<int, int> OutputCapture::peak() const {
  // Stays at zero with no frames; the two peaks may come from different frames.
  std::pair<int, int> top{0, 0};
  for (auto [l, r] : frames()) {
    top.first = std::max(top.first, std::abs(l));
    top.second = std::max(top.second, std::abs(r));
  }
  return top;
}

}  // namespace soundtest
