/*
 * Plays sounds through SDL_mixer: effects on numbered mixer channels, each tracked by a slot, and
 * one stream at a time as the mixer's music. The mixer reports a finished effect by its channel
 * number, possibly from its own thread, into finished_. collectEnded() takes those numbers out,
 * empties the slots and polls the music for its end. Plays that ran out by themselves go to
 * completed_, and pump() sends their events, so a completion listener does not run inside start()
 * or stop(). Nothing plays until open() has succeeded.
 */
#include "runtime/sound/AudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

#include "runtime/lang/DebugLog.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/sound/SoundData.hpp"

namespace rt {
namespace {

// Scales 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64; values outside the range are clamped.
int volumeLevel(double volume) {
  if (!(volume > 0)) return 0;  // NaN too
  if (volume >= 1) return MIX_MAX_VOLUME;
  return static_cast<int>(roundHalfUp(volume * MIX_MAX_VOLUME));
}

// Full level on the side the pan points to, the other side turned down in proportion.
Uint8 panLevel(double attenuation) { return static_cast<Uint8>(roundHalfUp(255 * (1 - attenuation))); }

// The mixer takes a signed count, and a plain cast of a huge value could give -1, which it reads
// as "forever".
int mixerCount(std::uint32_t count) { return static_cast<int>(std::min<std::uint32_t>(count, INT_MAX)); }

void logMixerFailure(const char* what) {
  DebugLog::write(std::string("sound: ") + what + ": " + Mix_GetError());
}

}  // namespace

AudioDevice& AudioDevice::main() {
  static NoDestroy<AudioDevice> device;
  return *device;
}

// After a failure the device stays Silent, and further calls return false without trying again
// until close() resets the state.
bool AudioDevice::open() {
  if (state_ != State::Closed) return state_ == State::Open;
  // The handler is added before the device is tried and stays through close(), so reopening does
  // not add a second one.
  if (!pumpHandle_.active()) {
    pumpHandle_ = FrameHub::main().add(
        "sound completions", [this] { pump(); }, kPumpPriority);
  }
  std::string failure;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
  } else if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    failure = Mix_GetError();
    // SDL counts subsystem initialisations, so the one that succeeded is undone here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (!failure.empty()) {
    DebugLog::write("sound: the audio device cannot be opened, sound is off: " + failure);
    state_ = State::Silent;
    return false;
  }
  Uint16 format = MIX_DEFAULT_FORMAT;
  int outputs = 2;
  // The device may differ from what was requested, so the frame size comes from what the mixer
  // reports: 16-bit stereo gives 2 * 2 = 4 bytes. startEffect() needs it to find its offset.
  Mix_QuerySpec(&frequency_, &format, &outputs);
  frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * outputs;
  Mix_AllocateChannels(kChannelCount);
  slots_.assign(kChannelCount, EffectSlot{});
  {
    std::lock_guard lock(finishedMutex_);
    finished_.clear();
    finished_.reserve(2 * kChannelCount);
  }
  Mix_ChannelFinished(&AudioDevice::channelFinished);
  ++generation_;
  state_ = State::Open;
  return true;
}

void AudioDevice::close() {
  if (state_ == State::Open) {
    // Stopping comes first, while the slots and the finish callback still exist, so each play ends
    // by the usual path and its part is freed.
    stopAll();
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    slots_.clear();
    std::lock_guard lock(finishedMutex_);
    finished_.clear();
  }
  state_ = State::Closed;
}

void AudioDevice::stopAll() {
  if (state_ != State::Open) return;
  collectEnded();  // plays that already ran out did complete
  // Marked before the halt, so finish() takes the coming reports as stops and queues no
  // completion.
  for (auto& slot : slots_) slot.stopped = slot.channel != nullptr;
  Mix_HaltChannel(-1);
  if (stream_.channel) {
    stream_.stopped = true;
    Mix_HaltMusic();
    endStream();
  }
  collectEnded();
}

void AudioDevice::pump() {
  if (state_ == State::Open) collectEnded();
  // Events go out in any state, so a play that ran out just before close() still gets its
  // completion. The list is swapped out because a listener may start a sound that ends at once;
  // that one waits for the next pump.
  std::vector<std::shared_ptr<SoundChannel>> done;
  done.swap(completed_);
  for (auto& channel : done) {
    // Caught per channel, so one failing listener does not cost the others their events.
    try {
      channel->dispatchEvent(Event(SoundChannel::kSoundComplete));
    } catch (const std::exception& e) {
      DebugLog::write(std::string("sound: a \"soundComplete\" listener failed: ") + e.what());
    } catch (...) {
      DebugLog::write("sound: a \"soundComplete\" listener failed");
    }
  }
}

std::shared_ptr<SoundChannel> AudioDevice::start(const std::shared_ptr<const SoundData>& data,
                                                 std::uint32_t startMs, std::uint32_t loops,
                                                 const SoundTransform& transform) {
  if (state_ != State::Open) return nullptr;
  // Effects that ran out since the last pump give their slots back before a free one is looked
  // for.
  collectEnded();
  // Loop counts 0 and 1 both mean a single pass.
  std::uint32_t passes = std::max<std::uint32_t>(loops, 1);
  return data->kind() == SoundKind::Effect ? startEffect(data, startMs, passes, transform)
                                           : startStream(data, startMs, passes, transform);
}

std::shared_ptr<SoundChannel> AudioDevice::startEffect(const std::shared_ptr<const SoundData>& data,
                                                       std::uint32_t startMs, std::uint32_t passes,
                                                       const SoundTransform& transform) {
  Mix_Chunk* whole = data->chunk();
  // Dividing before multiplying by the frame size keeps the offset on a whole frame: 5 ms at 44100
  // Hz is 220 frames, or 880 bytes at 4 bytes each, where multiplying first would give 882, the
  // middle of a frame. The 64-bit arithmetic keeps the product from overflowing.
  std::uint64_t offset = static_cast<std::uint64_t>(startMs) * static_cast<std::uint64_t>(frequency_) / 1000 *
                         static_cast<std::uint64_t>(frameBytes_);
  if (offset >= whole->alen) return endedAtOnce(SoundKind::Effect, transform);
  int index = freeSlot();
  if (index < 0) return nullptr;
  Mix_Chunk* part = nullptr;
  if (offset > 0) {
    // The part points into the samples of the whole chunk without copying them, which is why the
    // slot also holds `data`. Repeats of the part begin at the offset too.
    part = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - static_cast<Uint32>(offset));
    if (!part) {
      logMixerFailure("cannot start an effect");
      return nullptr;
    }
  }
  // Level and pan go on before the play starts, so its first samples already have them.
  applyToEffect(index, transform);
  // For an effect the mixer counts the repeats after the first pass, so 3 passes are given as 2.
  if (Mix_PlayChannel(index, part ? part : whole, mixerCount(passes - 1)) < 0) {
    logMixerFailure("cannot start an effect");
    if (part) Mix_FreeChunk(part);
    return nullptr;
  }
  auto channel = newChannel(SoundKind::Effect, transform, true);
  // A very short effect may finish before this line; its report only queues the index, and a later
  // collectEnded() finds the slot filled.
  slots_[static_cast<std::size_t>(index)] = EffectSlot{channel, data, part, false};
  return channel;
}

std::shared_ptr<SoundChannel> AudioDevice::startStream(const std::shared_ptr<const SoundData>& data,
                                                       std::uint32_t startMs, std::uint32_t passes,
                                                       const SoundTransform& transform) {
  // A new stream replaces the current one, which gets no completion, even when the new one then
  // fails to start.
  if (stream_.channel) {
    stream_.stopped = true;
    Mix_HaltMusic();
    endStream();
  }
  double startSeconds = startMs / 1000.0;
  double duration = Mix_MusicDuration(data->music());
  // A negative duration means the length is unknown, and the start is then simply tried.
  if (duration >= 0 && startSeconds >= duration) return endedAtOnce(SoundKind::Stream, transform);
  Mix_VolumeMusic(volumeLevel(transform.volume));
  // The mixer repeats a stream from its beginning, so a stream started past 0 plays one pass
  // at a time and the pump starts the next one (between frames: a short gap is possible).
  int started = startMs == 0 ? Mix_PlayMusic(data->music(), mixerCount(passes))
                             : Mix_FadeInMusicPos(data->music(), 1, 0, startSeconds);
  if (started != 0) {
    logMixerFailure("cannot start a stream");
    return nullptr;
  }
  auto channel = newChannel(SoundKind::Stream, transform, true);
  // From 0 the mixer plays all the passes itself and none are left over; 3 passes started at 2000
  // ms leave 2 for collectEnded() to start.
  stream_ = StreamPlay{channel, data, startSeconds, startMs == 0 ? 0 : passes - 1, false};
  return channel;
}

// Returns a channel that is not playing and queues its completion, so a start past the end is
// announced by the next pump like a play that ran out.
std::shared_ptr<SoundChannel> AudioDevice::endedAtOnce(SoundKind kind, const SoundTransform& transform) {
  auto channel = newChannel(kind, transform, false);
  completed_.push_back(channel);
  return channel;
}

std::shared_ptr<SoundChannel> AudioDevice::newChannel(SoundKind kind, const SoundTransform& transform,
                                                      bool playing) {
  return std::shared_ptr<SoundChannel>(new SoundChannel(nextSerial_++, kind, transform, playing));
}

void AudioDevice::stop(SoundChannel& channel) {
  if (state_ != State::Open) return;
  if (channel.kind() == SoundKind::Stream) {
    // A channel that is no longer the current stream has already ended, and halting the music
    // would cut off its successor.
    if (stream_.channel.get() != &channel) return;
    stream_.stopped = true;
    Mix_HaltMusic();
    endStream();
    return;
  }
  int index = slotOf(channel);
  if (index < 0) return;
  slots_[static_cast<std::size_t>(index)].stopped = true;
  // The halt reports the channel finished (at once, on this thread, unless it already ran out
  // and the mixer's thread did); either way the report is queued when the halt returns.
  Mix_HaltChannel(index);
  // Collecting now frees the slot and clears playing_ before stop() returns.
  collectEnded();
}

void AudioDevice::apply(const SoundChannel& channel) {
  if (state_ != State::Open) return;
  if (channel.kind() == SoundKind::Stream) {
    // A stream takes only the volume; its pan is not applied.
    if (stream_.channel.get() == &channel) Mix_VolumeMusic(volumeLevel(channel.soundTransform().volume));
    return;
  }
  int index = slotOf(channel);
  if (index >= 0) applyToEffect(index, channel.soundTransform());
}

void AudioDevice::applyToEffect(int index, const SoundTransform& transform) {
  Mix_Volume(index, volumeLevel(transform.volume));
  // A pan of 0.5 gives 128 on the left and 255 on the right; NaN counts as the centre.
  double pan = std::isnan(transform.pan) ? 0 : std::clamp(transform.pan, -1.0, 1.0);
  // Both sides at full level take the panning effect off the channel.
  Mix_SetPanning(index, panLevel(std::max(pan, 0.0)), panLevel(std::max(-pan, 0.0)));
}

void AudioDevice::collectEnded() {
  std::vector<int> finished;
  {
    // Copied out so the queue keeps its capacity: the mixer's thread should not allocate.
    std::lock_guard lock(finishedMutex_);
    finished.assign(finished_.begin(), finished_.end());
    finished_.clear();
  }
  for (int index : finished) endEffect(index);
  // The end of the music is polled. While passes are left, the stream starts again at its own
  // start position; if that fails, it ends as if it had run out.
  if (stream_.channel && !Mix_PlayingMusic()) {
    if (stream_.passesLeft > 0 &&
        Mix_FadeInMusicPos(stream_.data->music(), 1, 0, stream_.startSeconds) == 0) {
      --stream_.passesLeft;
    } else {
      endStream();
    }
  }
}

void AudioDevice::endEffect(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= slots_.size()) return;
  EffectSlot slot = std::move(slots_[static_cast<std::size_t>(index)]);
  // Emptied before finish(), so the slot can be taken again.
  slots_[static_cast<std::size_t>(index)] = EffectSlot{};
  if (!slot.channel) return;
  // The mixer has let go of the samples: the report comes after its last read of them.
  if (slot.part) Mix_FreeChunk(slot.part);
  finish(std::move(slot.channel), slot.stopped);
}

void AudioDevice::endStream() {
  StreamPlay play = std::move(stream_);
  stream_ = StreamPlay{};
  if (play.channel) finish(std::move(play.channel), play.stopped);
}

void AudioDevice::finish(std::shared_ptr<SoundChannel> channel, bool stopped) {
  channel->playing_ = false;
  if (!stopped) completed_.push_back(std::move(channel));
}

// A slot counts as taken until its finish report is collected, even if its mixer channel is
// already silent. With all of them taken the result is -1, and startEffect() returns null.
int AudioDevice::freeSlot() const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].channel) return static_cast<int>(i);
  }
  return -1;
}

int AudioDevice::slotOf(const SoundChannel& channel) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const auto& slot = slots_[i];
    if (slot.channel.get() == &channel && slot.channel->serial() == channel.serial())
      return static_cast<int>(i);
  }
  return -1;
}

// May run on the mixer's thread, and SDL_mixer forbids calling its functions from this callback,
// so it only notes the index for collectEnded().
void AudioDevice::channelFinished(int index) {
  AudioDevice& device = main();
  std::lock_guard lock(device.finishedMutex_);
  device.finished_.push_back(index);
}

}  // namespace rt
