// synth --out <folder> <recipe>...
// Renders each recipe into <folder>, printing what each sound measures. Exits 1 when any
// recipe fails; the others are still made.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "SoundFileMaker.hpp"

namespace {

int usage() {
  std::fprintf(stderr, "usage: synth --out <folder> <recipe.txt>...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 3 || args[0] != "--out") return usage();
  const std::filesystem::path folder = args[1];
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "synth: %s: no such folder\n", folder.c_str());
    return 1;
  }
  int failures = 0;
  for (std::size_t i = 2; i < args.size(); ++i) {
    try {
      auto made = synth::SoundFileMaker::make(args[i], folder);
      const auto& s = made.stats;
      std::printf("%-24s %6.3f s  peak %.3f  rms %.3f  crossings %6.0f/s\n", made.file.filename().c_str(),
                  s.seconds, s.peak, s.rms, s.crossingsPerSecond);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "synth: %s\n", e.what());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
