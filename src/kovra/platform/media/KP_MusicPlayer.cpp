/*
 * Plays one registered track at a time on a single channel and shapes its loudness through a
 * tweened volume. Each step of a fade lands in setVolume, which stores the value and pushes it to
 * the channel. When a fade-out ends it calls stop, which resets the volume and plays whatever
 * track is current if music is still enabled; changing tracks and switching off share that path
 * and differ only in the state they leave behind. The channel stays null until the first
 * successful play.
 */
#include "kovra/platform/media/KP_MusicPlayer.hpp"

#include <string>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/media/KP_SoundClass.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "runtime/lang/NoDestroy.hpp"

KP_MusicPlayer* KP_MusicPlayer::player = nullptr;
bool KP_MusicPlayer::allowInstantination = false;

KP_MusicPlayer::KP_MusicPlayer() {
  if (!allowInstantination) throw KP_Error(std::string(ERROR));
}

KP_MusicPlayer& KP_MusicPlayer::getInstance() {
  if (!player) {
    static rt::NoDestroy<std::unique_ptr<KP_MusicPlayer>> instance;
    // The constructor is public for make_unique, so this flag is what keeps other callers out; it
    // is open for this one call only.
    allowInstantination = true;
    *instance = std::make_unique<KP_MusicPlayer>();
    allowInstantination = false;
    player = instance->get();
  }
  return *player;
}

bool KP_MusicPlayer::classEnabled() { return player && player->enabled(); }

void KP_MusicPlayer::setClassEnabled(bool value) {
  if (player) player->setEnabled(value);
}

bool KP_MusicPlayer::classSwitchPlayer() { return player && player->switchPlayer(); }

void KP_MusicPlayer::classFadeTo(double volume, int fadeSpeed) {
  if (player) player->fadeTo(volume, fadeSpeed);
}

void KP_MusicPlayer::registerTrack(std::shared_ptr<rt::Sound> track) {
  if (!track) throw KP_Error("KP_MusicPlayer.registerTrack: no sound given");
  tracks_.push_back(std::move(track));
}

void KP_MusicPlayer::registerTrack(std::string_view trackClass) {
  registerTrack(KP_SoundClass::create(trackClass, rt::SoundKind::Stream));
}

void KP_MusicPlayer::play() {
  if (tracks_.empty()) return;
  cancelFades();
  // The index is in range: it starts at 0, setCurrentTrack rejects anything past the end, and
  // tracks are not removed.
  const std::shared_ptr<rt::Sound>& track = tracks_[currentTrack_];
  if (channel_) channel_->stop();
  channel_ = track->play(0, kLoops);
  if (channel_) applyTransform();
}

void KP_MusicPlayer::stop() {
  // Also the end of a fade-out; a fade still running would undo the reset volume.
  cancelFades();
  // Written straight to the field, because setVolume would raise the still sounding track to full
  // volume just before it stops.
  volume_ = 1;
  if (channel_) channel_->stop();
  if (enabled_) play();
}

void KP_MusicPlayer::fadeTo(double volume, int fadeSpeed) {
  if (!channel_) return;
  KP_Tweener::global().addTween(this, {{"volume", volume}}, {.time = static_cast<double>(fadeSpeed)});
}

void KP_MusicPlayer::switchMusic(bool enabled) {
  if (enabled == enabled_) return;
  // Set before the calls below, because stop() starts the track again while enabled_ is true.
  enabled_ = enabled;
  if (enabled_) {
    play();
  } else {
    stop();
  }
}

void KP_MusicPlayer::setCurrentTrack(std::uint32_t value) {
  if (!enabled_ || value >= tracks_.size()) return;
  if (!channel_) {
    currentTrack_ = value;
    play();
    return;
  }
  if (value == currentTrack_) return;
  // Changed while the old track still sounds: with track 0 playing, a value of 2 starts the fade,
  // and stop() then plays track 2 at volume 1.
  currentTrack_ = value;
  fadeOut();
}

void KP_MusicPlayer::setVolume(double value) {
  volume_ = value;
  if (channel_) applyTransform();
}

void KP_MusicPlayer::setPan(double value) {
  pan_ = value;
  if (channel_) applyTransform();
}

void KP_MusicPlayer::setEnabled(bool value) {
  if (value == enabled_) return;
  if (enabled_) {
    fadeOut();
  } else {
    play();
  }
  // stop() reads this when the fade completes; false keeps it from starting the track again.
  enabled_ = value;
}

bool KP_MusicPlayer::switchPlayer() {
  setEnabled(!enabled_);
  return enabled_;
}

void KP_MusicPlayer::fadeOut() {
  if (!channel_) return;
  // One fade-out at a time: a newer one takes over from the volume reached so far.
  KP_Tweener::global().remove(this);
  fadingOut_ = true;
  KP_Tweener::global().addTween(this, {{"volume", 0}},
                                {.time = static_cast<double>(fadeSpeed_), .onComplete = [this] { stop(); }});
}

void KP_MusicPlayer::cancelFades() {
  KP_Tweener::global().remove(this);
  // A fade-out cut short would have ended at volume 1 (stop()); the new track starts there
  // too instead of at whatever level the fade had reached.
  if (fadingOut_) volume_ = 1;
  fadingOut_ = false;
}

void KP_MusicPlayer::applyTransform() {
  rt::SoundTransform transform = channel_->soundTransform();
  transform.volume = volume_;
  transform.pan = pan_;
  channel_->setSoundTransform(transform);
}

const rt::PropertyTable* KP_MusicPlayer::propertyTable() const noexcept {
  static const rt::PropertyTable table{
      nullptr,
      {rt::property<KP_MusicPlayer>(
           "volume", rt::PropertyKind::Number, [](const KP_MusicPlayer& p) { return p.volume(); },
           [](KP_MusicPlayer& p, double v) { p.setVolume(v); }),
       rt::property<KP_MusicPlayer>(
           "pan", rt::PropertyKind::Number, [](const KP_MusicPlayer& p) { return p.pan(); },
           [](KP_MusicPlayer& p, double v) { p.setPan(v); })}};
  return &table;
}
