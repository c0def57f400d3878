/*
 * Computes a sounding once as a mono signal, then adds it to the buffer at its start and again for
 * each echo, panned and fading. Within the signal, each sample passes from oscillator through
 * envelope, level and tremolo to the filter, with frequency and cutoff worked out afresh for its
 * time. Because the buffer sums what it is given, soundings and echoes may overlap freely.
 */
#include "VoiceRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Envelope.hpp"
#include "Filter.hpp"
#include "Oscillator.hpp"

namespace synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// 19845 Hz, kept below half the sample rate, above which a frequency cannot be represented.
constexpr double kHighestCutoff = SampleBuffer::kRate * 0.45;

double sweep(double from, double to, double progress) {
  // Moves by equal ratios in equal times, as pitch is heard: from 400 to 100 Hz, halfway is 200.
  // Both ends must be above zero; past the end the value stays at the target.
  return from * std::pow(to / from, std::clamp(progress, 0.0, 1.0));
}

}  // namespace

void VoiceRenderer::render(const VoiceSpec& voice, const Sounding& sounding, SampleBuffer& out) {
  std::vector<double> samples = dry(voice, sounding);
  // Equal-power pan; a mono buffer takes the left side, which at pan 0 is the whole level
  // scaled by the same factor for every voice.
  double angle = (voice.pan + 1) * std::numbers::pi / 4;
  // Pan -1 gives left 1 and right 0; pan 0 gives both about 0.707.
  double left = std::cos(angle), right = std::sin(angle);
  double gain = 1;
  // Repeat 0 is the sound itself at full gain; a feedback of 0.5 then gives 0.5, 0.25 and so on.
  for (int repeat = 0; repeat <= voice.echoCount; ++repeat, gain *= voice.echoFeedback) {
    std::int64_t start = sounding.startFrame + std::llround(repeat * voice.echoDelay * SampleBuffer::kRate);
    for (std::size_t n = 0; n < samples.size(); ++n) {
      double s = samples[n] * gain;
      out.add(start + static_cast<std::int64_t>(n), static_cast<float>(s * left),
              static_cast<float>(s * right));
    }
  }
}

std::vector<double> VoiceRenderer::dry(const VoiceSpec& voice, const Sounding& sounding) {
  Envelope envelope(voice.attack, voice.decay, voice.sustain, voice.release, sounding.gateSeconds);
  Oscillator oscillator(voice.wave, voice.duty, sounding.seed);
  Filter filter(voice.filter, voice.resonance);
  auto frames = static_cast<std::size_t>(std::ceil(envelope.end() * SampleBuffer::kRate));
  std::vector<double> samples(frames);
  double level = voice.level * sounding.velocity;
  for (std::size_t n = 0; n < frames; ++n) {
    double t = static_cast<double>(n) / SampleBuffer::kRate;
    // Starts at 1 and dips to 1 minus the depth halfway through each cycle, so tremolo only ever
    // lowers the level for depths from 0 to 1.
    double tremolo = 1 - voice.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * voice.tremoloRate * t));
    double s = oscillator.next(frequencyAt(voice, sounding, t)) * envelope.at(t) * level * tremolo;
    samples[n] = filter.process(s, cutoffAt(voice, t, envelope.end()));
  }
  return samples;
}

double VoiceRenderer::frequencyAt(const VoiceSpec& voice, const Sounding& sounding, double seconds) {
  double frequency = sounding.pitch;
  if (voice.pitchTo > 0 && voice.pitch > 0) {
    double sweepSeconds = voice.sweepSeconds > 0 ? voice.sweepSeconds : sounding.gateSeconds;
    double progress = sweepSeconds > 0 ? seconds / sweepSeconds : 1;
    // The sweep keeps the voice's ratio, not its target: a voice going from 440 to 880 Hz takes a
    // note at 220 up to 440. The division is why the voice's own pitch must be above zero.
    frequency = sweep(frequency, frequency * voice.pitchTo / voice.pitch, progress);
  }
  // Applied on top of the sweep; a depth of 12 swings an octave either way.
  if (voice.vibratoDepth > 0)
    frequency *= std::pow(2.0, voice.vibratoDepth / 12 * std::sin(kTwoPi * voice.vibratoRate * seconds));
  return std::min(frequency, kHighestCutoff);
}

double VoiceRenderer::cutoffAt(const VoiceSpec& voice, double seconds, double lengthSeconds) {
  double cutoff = voice.cutoff;
  // Runs over the whole envelope, release included, whereas the pitch sweep defaults to the held
  // time.
  if (voice.cutoffTo > 0 && lengthSeconds > 0)
    cutoff = sweep(cutoff, voice.cutoffTo, seconds / lengthSeconds);
  return std::min(cutoff, kHighestCutoff);
}

}  // namespace synth
