#pragma once
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace soundtest {

// Records what the mixer sends to the (dummy) device, as 16-bit stereo frames.
class OutputCapture {
 public:
  struct Stretch {
    int value;
    int frames;
    friend bool operator==(const Stretch&, const Stretch&) = default;
  };

  OutputCapture();
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  void clear();
  std::size_t frameCount() const;
  std::vector<std::pair<int, int>> frames() const;
  // The left (or right) channel as runs of one level, silence left out. Neighbouring samples
  // within `tolerance` of a run's first sample belong to it.
  std::vector<Stretch> runs(bool left = true, int tolerance = 0) const;
  // The largest level heard on each side.
  std::pair<int, int> peak() const;

 private:
  static void record(void* self, std::uint8_t* stream, int length);
  mutable std::mutex mutex_;
  std::vector<std::int16_t> samples_;
};

}  // namespace soundtest
