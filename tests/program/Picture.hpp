#pragma once
// A screenshot the program wrote, read back with an image library of its own.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace programtest {

class Picture {
 public:
  // Empty (0 by 0) when the file could not be read.
  static Picture read(const std::filesystem::path& file);

  int width() const noexcept { return width_; }
  int height() const noexcept { return height_; }
  // 0xRRGGBB.
  std::uint32_t at(int x, int y) const { return rgb_[static_cast<std::size_t>(y) * width_ + x]; }
  // The pixels of the box [x0, x1) x [y0, y1) for which `test(colour)` holds.
  template <class Test>
  int count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
    return n;
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> rgb_;
};

inline int red(std::uint32_t c) { return int(c >> 16); }
inline int green(std::uint32_t c) { return int((c >> 8) & 0xFF); }
inline int blue(std::uint32_t c) { return int(c & 0xFF); }
inline bool dark(std::uint32_t c) { return std::max({red(c), green(c), blue(c)}) < 0x60; }

}  // namespace programtest
