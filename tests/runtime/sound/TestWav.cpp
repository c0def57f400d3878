/*
 * Writes the small WAV files the sound tests play, one sample at a time, into a folder of this
 * process. Numbers go out low byte first, as the format requires, whatever the machine's own byte
 * order.
 */
#include "TestWav.hpp"

#include <unistd.h>

#include <fstream>

namespace soundtest {
namespace {

void put16(std::ofstream& out, std::uint16_t v) {
  char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xffff));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::filesystem::path scratchDir() {
  // Made on the first call and kept for later ones. The process id keeps test runs going on at
  // once apart.
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / ("kovra-sound-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return dir;
}

std::string writeWav(const std::string& name, const std::vector<Level>& levels) {
  std::uint32_t frames = 0;
  for (const auto& level : levels) frames += static_cast<std::uint32_t>(level.frames);
  const std::uint32_t dataBytes = frames * 4;
  std::string path = (scratchDir() / name).string();
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The size counts what follows the first 8 bytes: 36 bytes of header and the samples. 882 frames
  // give 3528 data bytes, so 3564.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 2);
  put32(out, kRate);
  put32(out, kRate * 4);
  put16(out, 4);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (const auto& level : levels) {
    for (int i = 0; i < level.frames; ++i) {
      put16(out, static_cast<std::uint16_t>(level.left));
      put16(out, static_cast<std::uint16_t>(level.right));
    }
  }
  return path;
}

}  // namespace soundtest
