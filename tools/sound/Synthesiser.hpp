#pragma once
#include "Recipe.hpp"
#include "SampleBuffer.hpp"

namespace synth {

// Renders a recipe to samples: an effect mono, music stereo. The same recipe always gives the
// same samples. A RecipeError names the recipe when the result is longer or shorter than the
// recipe's bounds allow.
class Synthesiser {
 public:
  Synthesiser() = delete;
  static SampleBuffer render(const Recipe& recipe);

  // The length of a music loop: a whole number of frames, the steps placed by rounding.
  static double framesPerStep(const Recipe& recipe) noexcept;

 private:
  static SampleBuffer renderEffect(const Recipe& recipe);
  static SampleBuffer renderMusic(const Recipe& recipe);
  static std::int64_t effectFrames(const Recipe& recipe);
  static void requireWithinBounds(const Recipe& recipe, std::int64_t frames);
};

}  // namespace synth
