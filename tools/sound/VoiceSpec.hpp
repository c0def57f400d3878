#pragma once

namespace synth {

enum class Waveform { Sine, Square, Triangle, Saw, Noise, Crackle };
enum class FilterMode { None, Lowpass, Highpass, Bandpass };

// One sound source as a recipe describes it: an oscillator (or noise) shaped by an envelope
// and an optional filter. In an effect it is placed in time by `at` and `length`; in music it
// is an instrument, and the notes give its start, length and pitch.
struct VoiceSpec {
  Waveform wave = Waveform::Sine;
  double at = 0;       // seconds from the start of the effect
  double length = 0;   // seconds the note is held, before its release
  double pitch = 0;    // Hz; for noise the sample-and-hold rate (0: white), for crackle clicks per second
  double pitchTo = 0;  // Hz reached at the end of the sweep; 0: no sweep
  double sweepSeconds = 0;  // how long the sweep takes; 0: the held length
  double duty = 0.5;        // share of a square's period spent high
  double attack = 0.005, decay = 0.05, sustain = 0.8, release = 0.05;  // seconds, level
  double level = 1;
  FilterMode filter = FilterMode::None;
  double cutoff = 1000, cutoffTo = 0;        // Hz; cutoffTo 0: a fixed cutoff
  double resonance = 0.707;                  // the filter's Q
  double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  double tremoloRate = 0, tremoloDepth = 0;  // Hz, share of the level
  double pan = 0;                            // -1 left .. 1 right (music only)
  double echoDelay = 0, echoFeedback = 0;    // seconds, level of each repeat against the one before
  int echoCount = 0;
};

}  // namespace synth
