#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/geom/SoundTransform.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/sound/SoundChannel.hpp"
#include "runtime/stage/FrameHub.hpp"

struct Mix_Chunk;

namespace rt {

class SoundData;

// The process's one audio output: SDL audio with SDL_mixer on it. Effects play on
// kChannelCount mixing channels, streams on the mixer's single music stream.
//
// When the device cannot be opened the program stays silent rather than broken: sounds still
// load (their files are checked), play gives no channel, everything else does nothing.
//
// The mixer reports finished channels from its own thread; they are queued, and pump() (a
// handler on the main frame hub, ahead of the tweener) turns them into "soundComplete" on the
// main thread. play and stop also take in the queue, so a channel's end is seen before the
// channel is handed out again.
class AudioDevice {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kBufferFrames = 1024;
  static constexpr int kChannelCount = 32;
  static constexpr int kPumpPriority = FramePriority::Tweener + 10;

  static AudioDevice& main();

  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the device unless it is open or has failed to open; true when sound is on. A failure
  // is logged once and leaves the device silent until close().
  bool open();
  // Stops everything and releases the device; the next open() tries again.
  void close();
  bool isOpen() const noexcept { return state_ == State::Open; }

  // Stops every effect and the stream; none of them sends "soundComplete".
  void stopAll();
  // Delivers the completions of the plays that ended since the last pump.
  void pump();

 private:
  friend class NoDestroy<AudioDevice>;
  friend class Sound;
  friend class SoundChannel;

  enum class State { Closed, Open, Silent };
  struct EffectSlot {
    std::shared_ptr<SoundChannel> channel;
    std::shared_ptr<const SoundData> data;
    Mix_Chunk* part = nullptr;  // the samples from the start offset on, when there is one
    bool stopped = false;
  };
  struct StreamPlay {
    std::shared_ptr<SoundChannel> channel;
    std::shared_ptr<const SoundData> data;
    double startSeconds = 0;
    std::uint32_t passesLeft = 0;  // repeats the pump restarts (only when starting past 0)
    bool stopped = false;
  };

  AudioDevice() = default;

  std::uint64_t generation() const noexcept { return generation_; }
  std::shared_ptr<SoundChannel> start(const std::shared_ptr<const SoundData>& data, std::uint32_t startMs,
                                      std::uint32_t loops, const SoundTransform& transform);
  std::shared_ptr<SoundChannel> startEffect(const std::shared_ptr<const SoundData>& data,
                                            std::uint32_t startMs, std::uint32_t passes,
                                            const SoundTransform& transform);
  std::shared_ptr<SoundChannel> startStream(const std::shared_ptr<const SoundData>& data,
                                            std::uint32_t startMs, std::uint32_t passes,
                                            const SoundTransform& transform);
  std::shared_ptr<SoundChannel> endedAtOnce(SoundKind kind, const SoundTransform& transform);
  std::shared_ptr<SoundChannel> newChannel(SoundKind kind, const SoundTransform& transform, bool playing);
  void stop(SoundChannel& channel);
  void apply(const SoundChannel& channel);
  void applyToEffect(int index, const SoundTransform& transform);

  void collectEnded();
  void endEffect(int index);
  void endStream();
  void finish(std::shared_ptr<SoundChannel> channel, bool stopped);
  int freeSlot() const;
  int slotOf(const SoundChannel& channel) const;

  static void channelFinished(int index);

  State state_ = State::Closed;
  std::uint64_t generation_ = 0;
  std::uint64_t nextSerial_ = 1;
  int frameBytes_ = 4;
  int frequency_ = kFrequency;
  FrameHandle pumpHandle_;
  std::vector<EffectSlot> slots_;
  StreamPlay stream_;
  std::vector<std::shared_ptr<SoundChannel>> completed_;

  // Written by the mixer's thread (and by halts on this one); never held across a mixer call.
  std::mutex finishedMutex_;
  std::vector<int> finished_;
};

}  // namespace rt
