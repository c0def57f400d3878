/*
 * Ties a sound file to samples loaded for the current opening of the audio device. The constructor
 * loads at once, so a bad file fails there; play loads again when the device's generation has
 * moved on, then leaves the device to make the channel.
 */
#include "runtime/sound/Sound.hpp"

#include <SDL.h>

#include "runtime/lang/Error.hpp"
#include "runtime/sound/AudioDevice.hpp"
#include "runtime/sound/SoundData.hpp"

namespace rt {
namespace {

// Nothing is decoded here, so a readable but corrupt file passes.
void requireReadable(const std::string& path) {
  SoundData::requireFile(path);
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) throw Error(path + ": cannot load the sound: " + SDL_GetError());
  SDL_RWclose(file);
}

}  // namespace

Sound::Sound(std::string path, SoundKind kind) : path_(std::move(path)), kind_(kind) {
  AudioDevice& device = AudioDevice::main();
  if (device.open()) {
    data_ = SoundData::load(path_, kind_, device.generation());
  } else {
    requireReadable(path_);
  }
}

Sound::~Sound() = default;

std::shared_ptr<SoundChannel> Sound::play(std::uint32_t startMs, std::uint32_t loops,
                                          const std::optional<SoundTransform>& transform) {
  AudioDevice& device = AudioDevice::main();
  if (!device.open()) return nullptr;
  // Loaded while the device was off, or for an earlier opening of it: decode again for this one.
  if (!data_ || data_->generation() != device.generation()) {
    // If this throws, data_ stays as it was and the next play tries again.
    data_ = SoundData::load(path_, kind_, device.generation());
  }
  return device.start(data_, startMs, loops, transform.value_or(SoundTransform{}));
}

}  // namespace rt
