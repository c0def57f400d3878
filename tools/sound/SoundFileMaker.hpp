#pragma once
#include <filesystem>

#include "SoundStats.hpp"

namespace synth {

// Turns one recipe into its sound file in a folder, named after the recipe: an effect
// "<name>.wav", music "<name>.ogg". The file is written whole or not at all: a failing
// recipe leaves any earlier file in place.
class SoundFileMaker {
 public:
  struct Made {
    std::filesystem::path file;
    SoundStats stats;
  };

  SoundFileMaker() = delete;
  // RecipeError on a bad recipe; std::runtime_error naming the file when it cannot be written.
  static Made make(const std::filesystem::path& recipe, const std::filesystem::path& folder);
};

}  // namespace synth
