#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/engine/utils/KP_WalkStep.hpp"

// Plays a walk file back as one step per recorded frame. The whole file is checked before
// any step is handed out: a root other than "level", an entry without whole-number x and y,
// or a token other than "click", "dn-<key>" and "up-<key>" refuses the file with an error
// naming the file, the element and the entry. Makes the random functions deterministic.
class KP_WalkPlayer {
 public:
  // `source` names the file in errors.
  KP_WalkPlayer(std::string_view xml, std::string source, std::int32_t fps = 60);

  // The next step, or none after the last.
  std::optional<KP_WalkStep> getStep();
  // Empties every step; the list keeps its length.
  void destroy();

  const std::vector<KP_WalkStep>& steps() const noexcept { return steps_; }
  std::int32_t timer() const noexcept { return timer_; }
  std::int32_t fps() const noexcept { return fps_; }

 private:
  std::vector<KP_WalkStep> steps_;
  std::int32_t timer_ = 0;
  std::int32_t fps_;
};
