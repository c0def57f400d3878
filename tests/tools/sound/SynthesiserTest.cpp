/*
 * Renders short recipes from text and checks the samples: length, channels, loudness and the joint
 * of a loop. The recipes are chosen so that the expected length follows by simple arithmetic from
 * their times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RecipeError.hpp"
#include "RecipeReader.hpp"
#include "Synthesiser.hpp"

namespace {

synth::SampleBuffer render(const std::string& text) {
  return synth::Synthesiser::render(synth::RecipeReader::read(text, "r.txt"));
}

// Looks at channel 0 only, over the frames from "from" up to but not including "to".
double loudest(const synth::SampleBuffer& buffer, std::int64_t from, std::int64_t to) {
  double peak = 0;
  for (std::int64_t f = from; f < to; ++f) peak = std::max(peak, std::fabs(double(buffer.sample(f, 0))));
  return peak;
}

// 3 bars at 7 steps a second: not a whole number of frames per step, yet the loop is exactly
// its rounded length, and the last note's release rings on into the start.
TEST(Synthesiser, AMusicLoopIsWholeFramesAndItsTailsWrapRoundToTheStart) {
  // The only note sits on the last of the 16 steps, so sound at the very start can come only from
  // its 0.4 s release.
  synth::SampleBuffer loop = render(
      "music\nlength 0.5 5\ntempo 105\nmeter 4 4\nbars 1\npeak 0.5\n"
      "instrument bell wave=sine adsr=0.001,0.01,1,0.4\n"
      "pattern p . . . . . . . . . . . . . . . A4\ntrack bell p\n");
  // This second recipe shares the tempo and meter of the first, 105 / 60 * 4 = 7 steps a second,
  // so its step length applies to the loop above.
  const double stepFrames = synth::Synthesiser::framesPerStep(synth::RecipeReader::read(
      "music\nlength 1 2\ntempo 105\nmeter 4 4\nbars 1\ninstrument i wave=sine pitch=1\n"
      "pattern p x . . . . . . . . . . . . . . .\ntrack i p\n",
      "r.txt"));
  EXPECT_EQ(loop.frames(), std::llround(16 * stepFrames));
  EXPECT_EQ(loop.channels(), 2);
  EXPECT_GT(loudest(loop, 0, 2000), 0.1) << "the release did not wrap round";
  // Both channels are checked, as each could jump at the seam by itself.
  for (int c = 0; c < 2; ++c)
    EXPECT_LT(std::fabs(loop.sample(0, c) - loop.sample(loop.frames() - 1, c)), 0.05) << "a step at the seam";
}

TEST(Synthesiser, AnEffectEndsWithItsLastVoiceAndIsNormalisedToItsPeak) {
  synth::SampleBuffer effect = render(
      "effect\nlength 0.1 1\npeak 0.6\n"
      "voice wave=square pitch=440 length=0.1 adsr=0.001,0.01,1,0.1\n"
      "voice wave=noise at=0.2 length=0.05 adsr=0.001,0.01,1,0.05 filter=lowpass,2000\n");
  EXPECT_EQ(effect.channels(), 1);
  // A voice lasts its start plus length plus release. The square ends at 0.1 + 0.1 = 0.2 s and the
  // noise at 0.2 + 0.05 + 0.05 = 0.3 s, so the noise sets the end.
  EXPECT_EQ(effect.frames(), std::llround(0.3 * 44100));
  EXPECT_NEAR(loudest(effect, 0, effect.frames()), 0.6, 1e-6);
  EXPECT_LT(std::fabs(effect.sample(effect.frames() - 1, 0)), 1e-4) << "the noise should have died away";
}

// A looping effect is played from its start as well as round its seam: both must be smooth.
TEST(Synthesiser, ALoopingEffectStartsAtAZeroCrossingAndJoinsUpAtItsSeam) {
  synth::SampleBuffer loop = render(
      "effect\nlength 0.1 1\nloop 0.25\npeak 0.8\n"
      "voice wave=noise pitch=300 filter=lowpass,200 length=0.25 adsr=0.05,0,1,0.05\n");
  // The loop setting fixes the length at 11025 frames, although the voice with its release would
  // run to 0.3 s.
  ASSERT_EQ(loop.frames(), std::llround(0.25 * 44100));
  EXPECT_LT(std::fabs(loop.sample(0, 0)), 0.01);
  EXPECT_LT(std::fabs(loop.sample(0, 0) - loop.sample(loop.frames() - 1, 0)), 0.02);
}

TEST(Synthesiser, RefusesASoundOutsideItsRecipesLength) {
  try {
    // The voice lasts 0.1 + 0.1 = 0.2 s, below the minimum of 0.5 s. The text itself is valid, so
    // the refusal comes only once the length is known.
    render("effect\nlength 0.5 1\nvoice wave=sine pitch=440 length=0.1 release=0.1\n");
    FAIL() << "rendered";
  } catch (const synth::RecipeError& e) {
    EXPECT_STREQ(e.what(), "r.txt: the sound lasts 0.2 s, outside its length 0.5..1 s");
  }
}

}  // namespace
