/*
 * Parses the text of a recipe, line by line, into a Recipe, and throws a RecipeError at the first
 * thing it cannot accept. Each line is split into words, and the first word picks the method that
 * reads the rest. Order matters: the kind comes first, and a track needs its instrument, its
 * patterns and the bar count before it. Patterns stay in the reader and are expanded into each
 * track's notes. When the text ends, finish() checks that nothing essential was left out.
 */
#include "RecipeReader.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "NoteName.hpp"
#include "RecipeError.hpp"
#include "SampleBuffer.hpp"

namespace synth {
namespace {

// Pitches given as numbers and filter cutoffs are capped at 0.9 of this. The tangent in Filter
// grows without bound towards Nyquist; at the cap it is tan(0.45 pi), about 6.3.
constexpr double kNyquist = SampleBuffer::kRate / 2.0;

// A comment runs from a word that starts with "#" to the end of the line ("F#4" is a note).
std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word && word[0] != '#';) words.push_back(word);
  return words;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

bool isTonal(Waveform wave) { return wave != Waveform::Noise && wave != Waveform::Crackle; }

}  // namespace

Recipe RecipeReader::readFile(const std::string& path) {
  // Binary mode leaves any carriage returns in the text; wordsOf() drops them as white space.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecipeError(path + ": cannot read the recipe");
  std::ostringstream text;
  text << in.rdbuf();
  return read(text.str(), path);
}

Recipe RecipeReader::read(std::string_view text, const std::string& path) {
  RecipeReader reader(path);
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    // Blank and comment lines count too, so the number in an error matches the one an editor
    // shows.
    ++reader.line_;
    auto words = wordsOf(line);
    if (!words.empty()) reader.readLine(words);
  }
  // What finish() reports belongs to no single line, and 0 makes fail() leave the number out.
  reader.line_ = 0;
  reader.finish();
  // A member is not moved implicitly on return, so without the move the whole recipe would be
  // copied.
  return std::move(reader.recipe_);
}

void RecipeReader::readLine(const std::vector<std::string>& words) {
  const std::string& directive = words[0];
  if (directive == "effect" || directive == "music") return readKind(words);
  // The kind has a default of Effect, so without this check a recipe with no kind line would be
  // read as an effect.
  if (!kindSeen_) fail("the recipe must start with \"effect\" or \"music\"");
  if (directive == "voice") return readVoice(words);
  if (directive == "instrument") return readInstrument(words);
  if (directive == "pattern") return readPattern(words);
  if (directive == "track") return readTrack(words);
  readSetting(words);
}

void RecipeReader::readSetting(const std::vector<std::string>& words) {
  const std::string& directive = words[0];
  // Counts the values without the directive itself. It has to run before words[1] or words[2] is
  // read, as a short line has no such elements.
  auto values = [&](std::size_t count) {
    if (words.size() != count + 1) fail(quoted(directive) + " takes " + std::to_string(count) + " value(s)");
  };
  if (directive == "length") {
    values(2);
    recipe_.minSeconds = number(words[1], 0.001, 600);
    // The minimum just read is the lower bound here, so "length 2 1" fails with 1 outside 2..600.
    recipe_.maxSeconds = number(words[2], recipe_.minSeconds, 600);
    lengthSeen_ = true;
  } else if (directive == "seed") {
    values(1);
    // The upper bound is the largest 32-bit unsigned value. A double holds it exactly, so the cast
    // loses nothing.
    recipe_.seed = static_cast<unsigned>(wholeNumber(words[1], 0, 4294967295.0));
  } else if (directive == "peak") {
    values(1);
    recipe_.peak = number(words[1], 0.01, 0.9);
  } else if (directive == "loop") {
    requireKind(Recipe::Kind::Effect, directive);
    values(1);
    recipe_.loopSeconds = number(words[1], 0.01, 60);
  } else if (directive == "tempo") {
    requireKind(Recipe::Kind::Music, directive);
    values(1);
    recipe_.tempo = number(words[1], 20, 300);
  } else if (directive == "meter" || directive == "bars") {
    readLoopShape(words);
  } else if (directive == "quality") {
    requireKind(Recipe::Kind::Music, directive);
    values(1);
    recipe_.quality = number(words[1], -0.1, 1);
  } else {
    fail("unknown directive " + quoted(directive));
  }
}

// The loop's shape fixes how many steps every track must last, so it comes before them.
void RecipeReader::readLoopShape(const std::vector<std::string>& words) {
  const std::string& directive = words[0];
  requireKind(Recipe::Kind::Music, directive);
  if (!recipe_.parts.empty()) fail(quoted(directive) + " must come before the tracks");
  // "meter" takes the beats per bar and the steps per beat; "bars" takes one count. "meter 3 4"
  // with "bars 8" makes a loop of 8 * 3 * 4 = 96 steps.
  const std::size_t count = directive == "meter" ? 2 : 1;
  if (words.size() != count + 1) fail(quoted(directive) + " takes " + std::to_string(count) + " value(s)");
  if (directive == "meter") {
    recipe_.beatsPerBar = static_cast<int>(wholeNumber(words[1], 1, 16));
    recipe_.stepsPerBeat = static_cast<int>(wholeNumber(words[2], 1, 16));
  } else {
    recipe_.bars = static_cast<int>(wholeNumber(words[1], 1, 1000));
  }
}

void RecipeReader::readKind(const std::vector<std::string>& words) {
  // A second kind line fails even when it names the other kind, so the kind cannot change once
  // directives have been checked against it.
  if (kindSeen_) fail(quoted(words[0]) + " given twice");
  if (words.size() != 1) fail(quoted(words[0]) + " takes no value");
  recipe_.kind = words[0] == "effect" ? Recipe::Kind::Effect : Recipe::Kind::Music;
  kindSeen_ = true;
}

void RecipeReader::readVoice(const std::vector<std::string>& words) {
  requireKind(Recipe::Kind::Effect, words[0]);
  VoiceSpec voice = readVoiceSpec(words, 1);
  // Both checks wait until all keys are read, because the keys may come in any order. A pitch of 0
  // gets through pitch(), so a tonal voice without a usable one is caught here; noise and crackle
  // may do without.
  if (voice.length + voice.release <= 0) fail("the voice has no length (give length or release)");
  if (isTonal(voice.wave) && voice.pitch <= 0) fail("the voice needs a pitch");
  recipe_.voices.push_back(voice);
}

void RecipeReader::readInstrument(const std::vector<std::string>& words) {
  requireKind(Recipe::Kind::Music, words[0]);
  if (words.size() < 2) fail("the instrument needs a name");
  if (recipe_.instruments.count(words[1])) fail("instrument " + quoted(words[1]) + " defined twice");
  // An instrument may lack a pitch, since its notes can bring their own. readTrack() checks this
  // once it knows which patterns the instrument plays.
  recipe_.instruments.emplace(words[1], readVoiceSpec(words, 2));
}

void RecipeReader::readPattern(const std::vector<std::string>& words) {
  requireKind(Recipe::Kind::Music, words[0]);
  if (words.size() < 3) fail("the pattern needs a name and at least one step");
  if (patterns_.count(words[1])) fail("pattern " + quoted(words[1]) + " defined twice");
  Pattern pattern;
  for (std::size_t i = 2; i < words.size(); ++i) readPatternStep(words[i], pattern);
  patterns_.emplace(words[1], std::move(pattern));
}

// A step is a note ("C4", a chord "C4+E4+G4"), a drum hit ("x", accented "X"), a rest (".")
// or a hold ("-") that lengthens the notes before it. "|" only marks bars for the reader.
void RecipeReader::readPatternStep(const std::string& word, Pattern& pattern) {
  // Returns before the step count goes up, so a bar mark takes no time.
  if (word == "|") return;
  if (word == "-") {
    // Checking the last note is enough, because notes are added in time order and those of a chord
    // end together. In "C4 . -" the note ends at step 1 but the hold stands at step 2, so it is
    // refused.
    if (pattern.notes.empty() || pattern.notes.back().step + pattern.notes.back().steps != pattern.steps)
      fail("\"-\" holds no note");
    // Every note of a chord grows: after "C4+E4" both end at step 1, and the hold makes both last
    // 2 steps. Earlier notes end sooner and are left alone.
    for (auto& note : pattern.notes) {
      if (note.step + note.steps == pattern.steps) ++note.steps;
    }
  } else if (word == "x" || word == "X") {
    // Pitch 0 stands for the instrument's own pitch. A plain hit is played at velocity 0.6, an
    // accented one at 1.
    pattern.notes.push_back({pattern.steps, 1, 0, word == "X" ? 1.0 : 0.6});
  } else if (word != ".") {
    std::size_t start = 0;
    // The "<=" lets a trailing "+" produce one last empty note, which pitch() refuses; with "<",
    // "C4+" would pass as "C4".
    while (start <= word.size()) {
      std::size_t end = word.find('+', start);
      if (end == std::string::npos) end = word.size();
      pattern.notes.push_back({pattern.steps, 1, pitch(word.substr(start, end - start)), 1});
      start = end + 1;
    }
  }
  ++pattern.steps;
}

// "track bass A A B*2": the instrument plays the patterns one after the other.
void RecipeReader::readTrack(const std::vector<std::string>& words) {
  requireKind(Recipe::Kind::Music, words[0]);
  if (words.size() < 3) fail("the track needs an instrument and at least one pattern");
  // "bars" accepts nothing below 1, so 0 can only mean that it has not been given yet.
  if (recipe_.bars == 0) fail("\"bars\" must come before the tracks");
  auto instrument = recipe_.instruments.find(words[1]);
  if (instrument == recipe_.instruments.end()) fail("unknown instrument " + quoted(words[1]));
  MusicTrackPart part{words[1], {}};
  int step = 0;
  for (std::size_t i = 2; i < words.size(); ++i) {
    std::string name = words[i];
    int repeats = 1;
    // "B*2" splits into the name "B" and 2 repeats. "B*" fails, as the empty count is not a
    // number.
    if (auto star = name.find('*'); star != std::string::npos) {
      repeats = static_cast<int>(wholeNumber(name.substr(star + 1), 1, 1000));
      name = name.substr(0, star);
    }
    auto pattern = patterns_.find(name);
    if (pattern == patterns_.end()) fail("unknown pattern " + quoted(name));
    for (int r = 0; r < repeats; ++r, step += pattern->second.steps) {
      // Each note is copied because the pattern must keep its own step numbers for the next use.
      // With a pattern of 16 steps played twice, a note at step 4 lands at 4 and then at 20.
      for (NoteEvent note : pattern->second.notes) {
        // A drum hit on a tonal instrument needs that instrument's pitch. This depends on the
        // pairing, so it cannot be checked when the pattern is read.
        if (note.pitch == 0 && instrument->second.pitch <= 0 && isTonal(instrument->second.wave))
          fail("pattern " + quoted(name) + " hits instrument " + quoted(words[1]) + ", which has no pitch");
        note.step += step;
        part.notes.push_back(note);
      }
    }
  }
  // The patterns must fill the loop exactly, neither short nor over: 2 bars of 4 beats with 4
  // steps each require 32 steps.
  if (step != recipe_.loopSteps())
    fail("the track lasts " + std::to_string(step) + " steps, the loop " +
         std::to_string(recipe_.loopSteps()));
  recipe_.parts.push_back(std::move(part));
}

VoiceSpec RecipeReader::readVoiceSpec(const std::vector<std::string>& words, std::size_t first) {
  VoiceSpec voice;
  for (std::size_t i = first; i < words.size(); ++i) {
    auto equals = words[i].find('=');
    // Refuses a word without "=" and one with nothing before it. Only the first "=" splits, so any
    // later one stays in the value.
    if (equals == std::string::npos || equals == 0) fail("expected key=value, found " + quoted(words[i]));
    // Keys are applied from left to right and the last one wins, so a "release" after "adsr"
    // replaces just that part of the envelope.
    readVoiceKey(words[i].substr(0, equals), words[i].substr(equals + 1), voice);
  }
  return voice;
}

void RecipeReader::readVoiceKey(const std::string& key, const std::string& value, VoiceSpec& voice) {
  if (key == "wave") {
    static const std::map<std::string, Waveform> kWaves = {
        {"sine", Waveform::Sine}, {"square", Waveform::Square}, {"triangle", Waveform::Triangle},
        {"saw", Waveform::Saw},   {"noise", Waveform::Noise},   {"crackle", Waveform::Crackle}};
    auto wave = kWaves.find(value);
    if (wave == kWaves.end()) fail("unknown wave " + quoted(value));
    voice.wave = wave->second;
  } else if (key == "at") {
    voice.at = number(value, 0, 600);
  } else if (key == "length") {
    voice.length = number(value, 0, 600);
  } else if (key == "pitch") {
    voice.pitch = pitch(value);
  } else if (key == "to") {
    voice.pitchTo = pitch(value);
  } else if (key == "sweep") {
    voice.sweepSeconds = number(value, 0, 600);
  } else if (key == "duty") {
    voice.duty = number(value, 0.01, 0.99);
  } else if (key == "adsr") {
    auto parts = list(value, 4, 4);
    voice.attack = number(parts[0], 0, 60);
    voice.decay = number(parts[1], 0, 60);
    voice.sustain = number(parts[2], 0, 1);
    voice.release = number(parts[3], 0, 60);
  } else if (key == "attack") {
    voice.attack = number(value, 0, 60);
  } else if (key == "decay") {
    voice.decay = number(value, 0, 60);
  } else if (key == "sustain") {
    voice.sustain = number(value, 0, 1);
  } else if (key == "release") {
    voice.release = number(value, 0, 60);
  } else if (key == "level") {
    voice.level = number(value, 0, 4);
  } else if (key == "filter") {
    auto parts = list(value, 2, 3);
    static const std::map<std::string, FilterMode> kModes = {{"lowpass", FilterMode::Lowpass},
                                                             {"highpass", FilterMode::Highpass},
                                                             {"bandpass", FilterMode::Bandpass}};
    auto mode = kModes.find(parts[0]);
    if (mode == kModes.end()) fail("unknown filter " + quoted(parts[0]));
    voice.filter = mode->second;
    voice.cutoff = number(parts[1], 10, kNyquist * 0.9);
    // 0 means that no second cutoff was given. A written one cannot be 0, since its lower bound is
    // 10.
    voice.cutoffTo = parts.size() == 3 ? number(parts[2], 10, kNyquist * 0.9) : 0;
  } else if (key == "q") {
    // The lower bound stays above 0 because Filter divides by the resonance.
    voice.resonance = number(value, 0.3, 30);
  } else if (key == "vibrato") {
    auto parts = list(value, 2, 2);
    voice.vibratoRate = number(parts[0], 0, 100);
    voice.vibratoDepth = number(parts[1], 0, 24);
  } else if (key == "tremolo") {
    auto parts = list(value, 2, 2);
    voice.tremoloRate = number(parts[0], 0, 100);
    voice.tremoloDepth = number(parts[1], 0, 1);
  } else if (key == "pan") {
    voice.pan = number(value, -1, 1);
  } else if (key == "echo") {
    auto parts = list(value, 3, 3);
    voice.echoDelay = number(parts[0], 0.001, 10);
    voice.echoFeedback = number(parts[1], 0, 1);
    voice.echoCount = static_cast<int>(wholeNumber(parts[2], 0, 16));
  } else {
    fail("unknown key " + quoted(key));
  }
}

void RecipeReader::requireKind(Recipe::Kind kind, const std::string& directive) {
  if (recipe_.kind != kind)
    fail(quoted(directive) + " belongs in a " + (kind == Recipe::Kind::Music ? "music" : "effect") +
         " recipe");
}

// Covers what can only be known at the end of the text. Both kinds need "length"; an effect also
// needs a voice, and music needs its bars and a track.
void RecipeReader::finish() {
  if (!kindSeen_) fail("the recipe is empty (it must start with \"effect\" or \"music\")");
  if (!lengthSeen_) fail("\"length\" (the bounds of the sound's length) is missing");
  if (recipe_.kind == Recipe::Kind::Effect) {
    if (recipe_.voices.empty()) fail("the effect has no voice");
    return;
  }
  if (recipe_.bars == 0) fail("\"bars\" (the loop's length) is missing");
  if (recipe_.parts.empty()) fail("the music has no track");
}

double RecipeReader::number(const std::string& text, double min, double max) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "3s" is refused although it starts with a number.
  // from_chars also accepts "nan" and "inf", and a NaN would slip through the range test below,
  // where both comparisons would be false.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    fail("expected a number, found " + quoted(text));
  if (value < min || value > max) {
    std::ostringstream range;
    range << text << " is outside " << min << ".." << max;
    fail(range.str());
  }
  return value;
}

double RecipeReader::wholeNumber(const std::string& text, double min, double max) {
  // The result stays a double, and callers convert it. The bounds they pass keep the value within
  // the type they cast to.
  double value = number(text, min, max);
  if (value != std::floor(value)) fail("expected a whole number, found " + quoted(text));
  return value;
}

double RecipeReader::pitch(const std::string& text) {
  // Names are tried first. The two forms cannot be confused, as a note starts with a letter from A
  // to G and a number accepted below does not.
  if (auto note = NoteName::frequency(text)) return *note;
  return number(text, 0, kNyquist * 0.9);
}

std::vector<std::string> RecipeReader::list(const std::string& text, std::size_t min, std::size_t max) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    // Without a further comma the count is huge and substr() stops at the end of the text. Empty
    // parts are kept, so "1,,2" counts as three values and the gap is not hidden.
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() < min || parts.size() > max)
    fail("expected " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) +
         " comma-separated values, found " + quoted(text));
  return parts;
}

// Callers rely on this never returning: several go straight on to use an iterator or an element
// that they have just tested.
void RecipeReader::fail(const std::string& message) const {
  throw RecipeError(recipe_.path + (line_ > 0 ? ":" + std::to_string(line_) : "") + ": " + message);
}

}  // namespace synth
