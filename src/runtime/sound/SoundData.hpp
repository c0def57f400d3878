#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/sound/SoundKind.hpp"

namespace rt {

// The samples of one sound file in the form the open device plays them: an effect decoded and
// converted to the device's format, or a stream opened on its file. Data made for one opening
// of the device is never played by a later one (its format may differ); `generation` tells which.
class SoundData {
 public:
  // Throws rt::Error naming the file when it cannot be read or decoded.
  static std::shared_ptr<const SoundData> load(const std::string& path, SoundKind kind,
                                               std::uint64_t generation);
  // Throws rt::Error naming the file and the cause when it is missing or no file.
  static void requireFile(const std::string& path);

  SoundData(const SoundData&) = delete;
  SoundData& operator=(const SoundData&) = delete;
  ~SoundData();

  SoundKind kind() const noexcept { return chunk_ ? SoundKind::Effect : SoundKind::Stream; }
  Mix_Chunk* chunk() const noexcept { return chunk_; }
  Mix_Music* music() const noexcept { return music_; }
  std::uint64_t generation() const noexcept { return generation_; }

 private:
  SoundData(Mix_Chunk* chunk, Mix_Music* music, std::uint64_t generation)
      : chunk_(chunk), music_(music), generation_(generation) {}

  Mix_Chunk* chunk_;
  Mix_Music* music_;
  std::uint64_t generation_;
};

}  // namespace rt
