#pragma once
#include <cstdint>

#include "runtime/geom/SoundTransform.hpp"
#include "runtime/lang/EventDispatcher.hpp"
#include "runtime/sound/SoundKind.hpp"

namespace rt {

// One play of a sound, as Sound::play returned it. The object stands for that play only:
// once the play has ended, or was stopped, or gave way to a newer one, stopping it or changing
// its transform never reaches whatever sound now uses the mixer's channel. `serial` tells plays
// apart (a fade can check that the channel it drives is still the current one).
//
// When the play runs to its end (every loop), the channel sends "soundComplete", on the main
// thread, from the device's pump between frames. A stopped play sends nothing.
class SoundChannel : public EventDispatcher {
  KOVRA_CLASS("flash.media::SoundChannel", EventDispatcher)
 public:
  static constexpr const char* kSoundComplete = "soundComplete";

  // The transform exactly as last stored, whether or not the play still runs.
  SoundTransform soundTransform() const noexcept { return transform_; }
  // Stores the transform and, while this play runs, applies it: volume clamped to 0..1, pan to
  // -1..1, NaN as 0. A stream's pan is stored but not heard (the mixer cannot pan its stream).
  void setSoundTransform(const SoundTransform& transform);
  // Stops this play; does nothing once it has ended. Sends no "soundComplete".
  void stop();

  // True until the device has seen this play end (at the latest at the next pump).
  bool playing() const noexcept { return playing_; }
  std::uint64_t serial() const noexcept { return serial_; }
  SoundKind kind() const noexcept { return kind_; }

 private:
  friend class AudioDevice;
  SoundChannel(std::uint64_t serial, SoundKind kind, const SoundTransform& transform, bool playing)
      : serial_(serial), kind_(kind), transform_(transform), playing_(playing) {}

  std::uint64_t serial_;
  SoundKind kind_;
  SoundTransform transform_;
  bool playing_;
};

}  // namespace rt
