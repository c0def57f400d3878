/*
 * Forwards transform changes and stops to the audio device, but only while this play still runs.
 */
#include "runtime/sound/SoundChannel.hpp"

#include "runtime/sound/AudioDevice.hpp"

namespace rt {

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
  transform_ = transform;
  if (playing_) AudioDevice::main().apply(*this);
}

void SoundChannel::stop() {
  if (playing_) AudioDevice::main().stop(*this);
}

}  // namespace rt
