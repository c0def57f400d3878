#pragma once
#include <optional>
#include <string_view>

namespace synth {

// Scientific pitch names in equal temperament with A4 = 440 Hz: "C4", "F#3", "Bb2".
class NoteName {
 public:
  NoteName() = delete;
  // The frequency in Hz, or nothing when the text is no note name.
  static std::optional<double> frequency(std::string_view name);
};

}  // namespace synth
