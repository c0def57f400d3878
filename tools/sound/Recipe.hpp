#pragma once
#include <map>
#include <string>
#include <vector>

#include "VoiceSpec.hpp"

namespace synth {

// One note of a music track: an instrument started at a step and held for some steps.
struct NoteEvent {
  int step = 0;
  int steps = 1;
  double pitch = 0;  // Hz; 0: the instrument's own pitch (drums)
  double velocity = 1;
};

struct MusicTrackPart {
  std::string instrument;
  std::vector<NoteEvent> notes;
};

// A parsed recipe: a sound effect (voices placed in time) or a music loop (instruments playing
// patterns over a fixed number of bars).
struct Recipe {
  enum class Kind { Effect, Music };

  std::string path;
  Kind kind = Kind::Effect;
  double minSeconds = 0, maxSeconds = 0;  // bounds the rendered length must fall within
  unsigned seed = 1;
  double peak = 0.8;       // the level of the loudest sample, full scale 1
  double loopSeconds = 0;  // effects: when above 0, the file is this long and loops seamlessly
  std::vector<VoiceSpec> voices;

  double tempo = 120;  // beats per minute
  int beatsPerBar = 4;
  int stepsPerBeat = 4;
  int bars = 0;
  double quality = 0.35;  // Vorbis VBR quality
  std::map<std::string, VoiceSpec> instruments;
  std::vector<MusicTrackPart> parts;

  bool loops() const noexcept { return kind == Kind::Music || loopSeconds > 0; }
  int loopSteps() const noexcept { return bars * beatsPerBar * stepsPerBeat; }
};

}  // namespace synth
