/*
 * Turns a note name into hertz by counting its semitones from A4.
 */
#include "NoteName.hpp"

#include <cmath>

namespace synth {

std::optional<double> NoteName::frequency(std::string_view name) {
  static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kSemitoneOfLetter[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
  int octave = name[at] - '0';
  // "F#3" gives -12 + 6 - 9 = -15 semitones, about 185 Hz; "C4" gives -9, about 261.6 Hz.
  int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

}  // namespace synth
