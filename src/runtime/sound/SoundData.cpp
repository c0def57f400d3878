#include "runtime/sound/SoundData.hpp"

#include <filesystem>

#include "runtime/lang/Error.hpp"

namespace rt {

std::shared_ptr<const SoundData> SoundData::load(const std::string& path, SoundKind kind,
                                                 std::uint64_t generation) {
  requireFile(path);
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  if (kind == SoundKind::Effect) {
    chunk = Mix_LoadWAV(path.c_str());
  } else {
    music = Mix_LoadMUS(path.c_str());
  }
  if (!chunk && !music) throw Error(path + ": cannot load the sound: " + Mix_GetError());
  return std::shared_ptr<const SoundData>(new SoundData(chunk, music, generation));
}

void SoundData::requireFile(const std::string& path) {
  // The mixer's own text for a missing file names neither the file nor the cause.
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) return;
  throw Error(path + ": cannot load the sound: " + (error ? error.message() : "it is not a file"));
}

SoundData::~SoundData() {
  // The device keeps a play's data alive until it has seen the play end, so nothing frees
  // samples that the mixer is still reading.
  if (chunk_) Mix_FreeChunk(chunk_);
  if (music_) Mix_FreeMusic(music_);
}

}  // namespace rt
