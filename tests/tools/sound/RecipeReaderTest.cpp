/*
 * Checks the recipe reader from both sides: bad recipes must fail with an exact message, and a
 * good one must turn into the right notes. Recipes are built as text in memory, usually a valid
 * opening with the lines under test appended, and are read under the made-up file name r.txt,
 * which the messages then quote. Because the openings have a fixed number of lines, the line
 * number in each expected message can be worked out by counting.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RecipeError.hpp"
#include "RecipeReader.hpp"

namespace {

// Turns the outcome of a read into a string, so that a table of cases can be compared with one
// equality. Only a RecipeError is caught; another exception leaves the function and fails the test
// that called it.
std::string errorOf(const std::string& text) {
  try {
    synth::RecipeReader::read(text, "r.txt");
  } catch (const synth::RecipeError& e) {
    return e.what();
  }
  // No case expects this text, so a bad recipe that is accepted shows up as a mismatch.
  return "no error";
}

// Two lines long, so a line appended to it is reported as r.txt:3.
const std::string kEffect = "effect\nlength 0.1 0.5\n";
// Six lines long, so appended lines count from 7. A meter of 4 2 over one bar gives 4 * 2 * 1 = 8
// steps, the length a track's pattern must fill. The lead has no pitch of its own, which the case
// with a hit on it relies on.
const std::string kMusic = "music\nlength 1 10\ntempo 120\nmeter 4 2\nbars 1\ninstrument lead wave=square\n";

struct BadRecipe {
  std::string text;
  std::string error;
};

TEST(RecipeReader, NamesTheFileLineAndFault) {
  // Faults tied to a line carry its number, while those of the recipe as a whole, such as a
  // missing length, voice or track, name the file alone.
  const std::vector<BadRecipe> cases = {
      {"", "r.txt: the recipe is empty (it must start with \"effect\" or \"music\")"},
      {"length 1 2\n", "r.txt:1: the recipe must start with \"effect\" or \"music\""},
      {"effect\nvoice wave=sine pitch=440 length=0.1\n",
       "r.txt: \"length\" (the bounds of the sound's length) is missing"},
      {kEffect, "r.txt: the effect has no voice"},
      {kEffect + "voice wave=sine pich=440\n", "r.txt:3: unknown key \"pich\""},
      {kEffect + "voice wave=square length=0.1\n", "r.txt:3: the voice needs a pitch"},
      {kEffect + "voice wave=sine pitch=H4 length=0.1\n", "r.txt:3: expected a number, found \"H4\""},
      {kEffect + "voice wave=sine pitch=440 adsr=0.1,0.1\n",
       "r.txt:3: expected 4 comma-separated values, found \"0.1,0.1\""},
      {kEffect + "peak 0.95\n", "r.txt:3: 0.95 is outside 0.01..0.9"},
      {kEffect + "tempo 120\n", "r.txt:3: \"tempo\" belongs in a music recipe"},
      {"effect\nlength 1\n", "r.txt:2: \"length\" takes 2 value(s)"},
      {kMusic + "pattern p - C4\n", "r.txt:7: \"-\" holds no note"},
      {kMusic + "pattern p C4 . . .\ntrack lead p\n", "r.txt:8: the track lasts 4 steps, the loop 8"},
      {kMusic + "track lead q\n", "r.txt:7: unknown pattern \"q\""},
      {kMusic + "pattern p x . . . . . . .\ntrack lead p\n",
       "r.txt:8: pattern \"p\" hits instrument \"lead\", which has no pitch"},
      {kMusic, "r.txt: the music has no track"},
      {kMusic + "meter 4 2.5\n", "r.txt:7: expected a whole number, found \"2.5\""},
      {kMusic + "pattern p x . . . . . . .\ninstrument d wave=noise\ntrack d p\nbars 2\n",
       "r.txt:10: \"bars\" must come before the tracks"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text;
}

TEST(RecipeReader, ReadsNotesHoldsChordsAndHits) {
  // The bar sign takes no step, so both patterns last 4 + 4 = 8 steps.
  synth::Recipe recipe =
      synth::RecipeReader::read(kMusic +
                                    "instrument kick wave=sine pitch=100\npattern p C4+E4 - . A4 | . . . .\n"
                                    "pattern q . . . . | X x - .\ntrack lead p\ntrack kick q\n",
                                "r.txt");
  ASSERT_EQ(recipe.parts.size(), 2u);
  std::vector<std::pair<int, int>> placed;
  for (const auto& part : recipe.parts) {
    for (const auto& note : part.notes) placed.emplace_back(note.step, note.steps);
  }
  // Each pair is a start step and a length. The chord C4+E4 gives two notes at step 0, and the "-"
  // after it stretches both to 2 steps; A4 follows at step 3. In the second pattern X falls on
  // step 4, and x on step 5 is held through step 6.
  EXPECT_EQ(placed, (std::vector<std::pair<int, int>>{{0, 2}, {0, 2}, {3, 1}, {4, 1}, {5, 2}}));
  const auto& notes = recipe.parts[0].notes;
  // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.626.
  EXPECT_NEAR(notes[0].pitch, 261.626, 0.001);  // C4
  EXPECT_NEAR(notes[1].pitch, 329.628, 0.001);  // E4
  EXPECT_NEAR(notes[2].pitch, 440, 1e-9);       // A4
  const auto& hits = recipe.parts[1].notes;
  EXPECT_EQ(hits[0].pitch, 0);  // a hit plays the instrument's own pitch
  // The capital X is the accented hit, so it must be louder than the small x.
  EXPECT_GT(hits[0].velocity, hits[1].velocity);
}

}  // namespace
