/*
 * Declares a reader that takes recipe text as lines split into words and gathers the result in one
 * Recipe. The constructor is private, so a reader is made only inside the class and the two static
 * functions are the way in. The fields carry what earlier lines set over to later ones, so a
 * reader holds the state of a single recipe.
 */
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Recipe.hpp"

namespace synth {

// Reads the text recipe format described in assets/art/README.md ("Sounds and music").
// Any fault is a RecipeError naming the file and the line.
class RecipeReader {
 public:
  static Recipe readFile(const std::string& path);
  static Recipe read(std::string_view text, const std::string& path);

 private:
  struct Pattern {
    int steps = 0;
    std::vector<NoteEvent> notes;
  };

  // The path travels with the recipe, and Synthesiser puts it in front of its own length error.
  RecipeReader(const std::string& path) { recipe_.path = path; }
  void readLine(const std::vector<std::string>& words);
  void readSetting(const std::vector<std::string>& words);
  void readLoopShape(const std::vector<std::string>& words);
  void readKind(const std::vector<std::string>& words);
  void readVoice(const std::vector<std::string>& words);
  void readInstrument(const std::vector<std::string>& words);
  void readPattern(const std::vector<std::string>& words);
  void readTrack(const std::vector<std::string>& words);
  void readPatternStep(const std::string& word, Pattern& pattern);
  VoiceSpec readVoiceSpec(const std::vector<std::string>& words, std::size_t first);
  void readVoiceKey(const std::string& key, const std::string& value, VoiceSpec& voice);
  void requireKind(Recipe::Kind kind, const std::string& directive);
  void finish();

  double number(const std::string& text, double min, double max);
  double wholeNumber(const std::string& text, double min, double max);
  double pitch(const std::string& text);
  std::vector<std::string> list(const std::string& text, std::size_t min, std::size_t max);
  [[noreturn]] void fail(const std::string& message) const;

  Recipe recipe_;
  int line_ = 0;
  bool kindSeen_ = false;
  bool lengthSeen_ = false;
  // Synthesiser plays the notes held by the recipe's parts and looks up no pattern, so this map
  // matters only while reading.
  std::map<std::string, Pattern> patterns_;
};

}  // namespace synth
