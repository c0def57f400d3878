#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/geom/SoundTransform.hpp"
#include "runtime/lang/Object.hpp"
#include "runtime/sound/SoundChannel.hpp"
#include "runtime/sound/SoundKind.hpp"

namespace rt {

class SoundData;

// A sound file (WAV, OGG, or what else SDL_mixer reads), played on the main audio device,
// which it opens on first use.
class Sound : public Object {
  KOVRA_CLASS("flash.media::Sound", Object)
 public:
  // Loads the file. Throws rt::Error naming the file when it cannot be read or decoded. With
  // the audio device off the file is only checked for being readable.
  explicit Sound(std::string path, SoundKind kind = SoundKind::Effect);
  ~Sound() override;

  // Starts the sound `startMs` milliseconds in. It plays `loops` times in all (0 counts as 1),
  // each pass from `startMs` to the end. Gives the play's channel, or null when every mixing
  // channel is busy or the audio device is off. Starting at or past the end gives a channel
  // that has already ended (its "soundComplete" comes at the next pump). Starting a stream
  // ends the stream playing before it, as a stop would.
  std::shared_ptr<SoundChannel> play(std::uint32_t startMs = 0, std::uint32_t loops = 0,
                                     const std::optional<SoundTransform>& transform = std::nullopt);

  const std::string& path() const noexcept { return path_; }
  SoundKind kind() const noexcept { return kind_; }

 private:
  std::string path_;
  SoundKind kind_;
  std::shared_ptr<const SoundData> data_;
};

}  // namespace rt
