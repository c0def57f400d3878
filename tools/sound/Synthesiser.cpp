/*
 * Lays every voice or note of a recipe into one buffer through VoiceRenderer, checks the length
 * and then scales the mix to the recipe's peak. Effects place their voices in seconds, music
 * places its notes in steps of a tempo grid. Levels inside a recipe are therefore relative: the
 * final scaling sets how loud the whole is.
 */
#include "Synthesiser.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Prng.hpp"
#include "RecipeError.hpp"
#include "VoiceRenderer.hpp"

namespace synth {
namespace {

std::int64_t framesOf(double seconds) { return std::llround(seconds * SampleBuffer::kRate); }

// Every sounding gets noise of its own, fixed by the recipe's seed and its place in the recipe.
std::uint64_t soundingSeed(unsigned recipeSeed, std::uint64_t index) {
  // The recipe's seed fills the upper 32 bits and the index the lower, so seed 3 with index 2
  // gives 0x300000002.
  return Prng(static_cast<std::uint64_t>(recipeSeed) << 32 ^ index).next();
}

}  // namespace

SampleBuffer Synthesiser::render(const Recipe& recipe) {
  SampleBuffer buffer = recipe.kind == Recipe::Kind::Effect ? renderEffect(recipe) : renderMusic(recipe);
  requireWithinBounds(recipe, buffer.frames());
  buffer.normalise(recipe.peak);
  return buffer;
}

double Synthesiser::framesPerStep(const Recipe& recipe) noexcept {
  // The result stays fractional: tempo 120 with 4 steps a beat gives 5512.5 frames. Callers
  // multiply by the step before rounding, so step 2 falls on 11025 and errors do not build up.
  return SampleBuffer::kRate * 60.0 / (recipe.tempo * recipe.stepsPerBeat);
}

SampleBuffer Synthesiser::renderEffect(const Recipe& recipe) {
  SampleBuffer buffer(1, effectFrames(recipe), recipe.loops());
  for (std::size_t i = 0; i < recipe.voices.size(); ++i) {
    const VoiceSpec& voice = recipe.voices[i];
    // The voice's position feeds its seed, so reordering voices changes their noise.
    VoiceRenderer::render(
        voice, {framesOf(voice.at), voice.length, voice.pitch, 1, soundingSeed(recipe.seed, i)}, buffer);
  }
  buffer.startAtQuietestCrossing();
  return buffer;
}

std::int64_t Synthesiser::effectFrames(const Recipe& recipe) {
  if (recipe.loops()) return framesOf(recipe.loopSeconds);
  double end = 0;
  for (const auto& voice : recipe.voices) {
    // A voice at 0.5 s, held 0.2 s, with a release of 0.1 s and two echoes 0.25 s apart, ends at
    // 1.3 s.
    end = std::max(end, voice.at + voice.length + voice.release + voice.echoCount * voice.echoDelay);
  }
  return static_cast<std::int64_t>(std::ceil(end * SampleBuffer::kRate));
}

SampleBuffer Synthesiser::renderMusic(const Recipe& recipe) {
  const double stepFrames = framesPerStep(recipe);
  // Turns steps into held time: at 0.125 s a step, a two-step note without a fixed length is held
  // 0.24 s.
  const double stepSeconds = stepFrames / SampleBuffer::kRate;
  SampleBuffer buffer(2, std::llround(recipe.loopSteps() * stepFrames), true);
  // Counts on across parts, so a note added early gives all later notes other seeds.
  std::uint64_t index = 0;
  for (const auto& part : recipe.parts) {
    const VoiceSpec& voice = recipe.instruments.at(part.instrument);
    for (const auto& note : part.notes) {
      // A fixed length makes a drum or a pluck; otherwise the note lasts its steps, with a
      // breath before the next one.
      double gate = voice.length > 0 ? voice.length : std::max(note.steps * stepSeconds - 0.01, 0.01);
      // A note without a pitch of its own sounds at the instrument's.
      Sounding sounding{std::llround(note.step * stepFrames), gate, note.pitch > 0 ? note.pitch : voice.pitch,
                        note.velocity, soundingSeed(recipe.seed, index++)};
      VoiceRenderer::render(voice, sounding, buffer);
    }
  }
  return buffer;
}

void Synthesiser::requireWithinBounds(const Recipe& recipe, std::int64_t frames) {
  double seconds = static_cast<double>(frames) / SampleBuffer::kRate;
  // Both bounds are inclusive.
  if (seconds >= recipe.minSeconds && seconds <= recipe.maxSeconds) return;
  std::ostringstream message;
  message << recipe.path << ": the sound lasts " << seconds << " s, outside its length " << recipe.minSeconds
          << ".." << recipe.maxSeconds << " s";
  throw RecipeError(message.str());
}

}  // namespace synth
