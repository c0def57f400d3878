#pragma once

namespace rt {

// The volume (0 to 1) and pan (-1 left to 1 right) of a sound channel.
struct SoundTransform {
  double volume = 1;
  double pan = 0;
  friend bool operator==(const SoundTransform&, const SoundTransform&) = default;
};

}  // namespace rt
