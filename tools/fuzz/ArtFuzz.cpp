// Feeds art manifests to the art library, beside a few SVG files of every kind: every input
// either loads, and then every symbol is made, measured and drawn on each of its first frames,
// or fails with an rt::Error. Built and run by tools/fuzz/fuzz.sh art (clang, libFuzzer,
// AddressSanitizer); not one of the tests.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/art/ArtLibrary.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/lang/Error.hpp"

namespace {

namespace fs = std::filesystem;

// assets/art/ with the fixtures' SVGs, made once; each input is written as its library.xml.
const std::string& manifestPath() {
  static const std::string path = [] {
    const fs::path art =
        fs::temp_directory_path() / ("art-fuzz-" + std::to_string(::getpid())) / "assets" / "art";
    fs::create_directories(art);
    fs::create_directories(art.parent_path() / "sounds");
    for (const char* folder : {"/art", "/art-inputs/art"})
      for (const auto& entry : fs::directory_iterator(std::string(KOVRA_FIXTURES) + folder))
        if (entry.path().extension() == ".svg")
          fs::copy_file(entry.path(), art / entry.path().filename(), fs::copy_options::overwrite_existing);
    return (art / "library.xml").string();
  }();
  return path;
}

void exercise(const rt::ArtLibrary& library) {
  for (const std::string& name : library.names()) {
    const auto kind = library.kindOf(name);
    if (kind != rt::ArtLibrary::Kind::Picture && kind != rt::ArtLibrary::Kind::Clip) continue;
    auto clip = library.make(name);
    for (int frame = 1; frame <= clip->totalFrames() && frame <= 3; ++frame) {
      clip->gotoAndStop(frame);
      clip->getBounds(*clip);
      clip->getRect(*clip);
      rt::BitmapData bitmap(32, 32);
      bitmap.draw(*clip);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = manifestPath();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    exercise(rt::ArtLibrary::load(path));
  } catch (const rt::Error&) {
  }
  return 0;
}
