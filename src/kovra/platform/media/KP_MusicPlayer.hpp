#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/lang/Object.hpp"
#include "runtime/sound/Sound.hpp"
#include "runtime/sound/SoundChannel.hpp"

// The music singleton: one looping background track at a time, picked by index from the
// registered tracks. A change of track, and switching music off, fade the playing track out on
// the global tweener first. `volume` is a property by name, so the fades tween it.
//
// Starting music again (play, a change of track, switching music on) cancels the player's
// running fades, so a fade-out left over from before never reaches the new track.
class KP_MusicPlayer : public rt::Object {
  KOVRA_CLASS("kovra.platform.media::KP_MusicPlayer", rt::Object)
 public:
  static constexpr std::string_view ERROR =
      "Нельзя использовать конструктор класса KE_MusicPlayer, используйте метод getIncance()";
  static constexpr std::uint32_t kLoops = 99;

  // Only getInstance() may construct; anyone else gets KP_Error(ERROR).
  KP_MusicPlayer();
  KP_MusicPlayer(const KP_MusicPlayer&) = delete;
  KP_MusicPlayer& operator=(const KP_MusicPlayer&) = delete;

  static KP_MusicPlayer& getInstance();

  // Class-level forms: they forward to the instance and never create it; without one the
  // getters give false and the rest do nothing.
  static bool classEnabled();
  static void setClassEnabled(bool value);
  static bool classSwitchPlayer();
  static void classFadeTo(double volume, int fadeSpeed = 10);

  // Tracks are indexed from 0 in registration order.
  void registerTrack(std::shared_ptr<rt::Sound> track);
  // The art library's sound of that class, held as a stream. KP_Error when the library has no
  // sound of that name.
  void registerTrack(std::string_view trackClass);

  // Starts the current track from its beginning at the player's volume and pan, whether or
  // not music is enabled (callers check). Nothing without tracks.
  void play();
  // Volume back to 1, the channel stopped; the current track again if music is enabled.
  void stop();
  // Tweens `volume` to the value over `fadeSpeed` frames; nothing until music has started.
  void fadeTo(double volume, int fadeSpeed = 10);
  // On or off at once, without a fade.
  void switchMusic(bool enabled);

  std::uint32_t currentTrack() const noexcept { return currentTrack_; }
  // Ignored while music is off or for an index past the last track. The first track ever
  // starts at once; a different one fades the playing track out, then starts.
  void setCurrentTrack(std::uint32_t value);
  double volume() const noexcept { return volume_; }
  void setVolume(double value);
  double pan() const noexcept { return pan_; }
  void setPan(double value);
  bool enabled() const noexcept { return enabled_; }
  // Off fades the track out; on starts it.
  void setEnabled(bool value);
  std::uint32_t fadeSpeed() const noexcept { return fadeSpeed_; }
  void setFadeSpeed(std::uint32_t value) noexcept { fadeSpeed_ = value; }
  bool switchPlayer();

  // The channel of the last track started (kept after it stops), or null.
  const std::shared_ptr<rt::SoundChannel>& channel() const noexcept { return channel_; }
  std::size_t numTracks() const noexcept { return tracks_.size(); }

  const rt::PropertyTable* propertyTable() const noexcept override;

 private:
  static KP_MusicPlayer* player;
  static bool allowInstantination;

  void fadeOut();
  void cancelFades();
  void applyTransform();

  bool enabled_ = true;
  std::uint32_t currentTrack_ = 0;
  std::uint32_t fadeSpeed_ = 50;
  double volume_ = 1;
  double pan_ = 0;
  bool fadingOut_ = false;
  std::vector<std::shared_ptr<rt::Sound>> tracks_;
  std::shared_ptr<rt::SoundChannel> channel_;
};
