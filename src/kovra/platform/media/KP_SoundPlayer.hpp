#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/geom/Point.hpp"
#include "runtime/lang/EventDispatcher.hpp"
#include "runtime/sound/Sound.hpp"
#include "runtime/sound/SoundChannel.hpp"

// The sound-effect singleton: one sound per registered sound class of the art library, each
// played on demand at one common volume. The channels it hands out belong to the caller.
class KP_SoundPlayer : public rt::EventDispatcher {
  KOVRA_CLASS("kovra.platform.media::KP_SoundPlayer", rt::EventDispatcher)
 public:
  static constexpr std::string_view ERROR =
      "Нельзя использовать конструктор класса KE_SoundPlayer, используйте метод getIncance()";

  // Only getInstance() may construct; anyone else gets KP_Error(ERROR).
  KP_SoundPlayer();

  static KP_SoundPlayer& getInstance();

  // Class-level forms: they forward to the instance and never create it; without one they
  // give null, 0 or false and set nothing.
  static std::shared_ptr<rt::SoundChannel> classPlay(std::string_view soundClass,
                                                     std::optional<rt::Point> position = std::nullopt,
                                                     std::uint32_t startFrom = 0, std::uint32_t loops = 0);
  static rt::Sound* classGetSound(std::string_view soundClass);
  static double classVolume();
  static void setClassVolume(double value);
  static bool classEnabled();
  static void setClassEnabled(bool value);
  static bool classSwitchPlayer();

  // Plays the class's sound from `startFrom` ms with `loops` at `volume`, pan 0. Null while
  // disabled, for a class not registered, or when no mixing channel is free. `position` has
  // no effect.
  std::shared_ptr<rt::SoundChannel> play(std::string_view soundClass,
                                         std::optional<rt::Point> position = std::nullopt,
                                         std::uint32_t startFrom = 0, std::uint32_t loops = 0);
  rt::Sound* getSoundByClass(std::string_view soundClass) const;
  // Loads the art library's sound of that class, replacing an earlier one. A library name that
  // is not a sound (a picture, a font) is stored empty and counts as not registered; a name
  // the library lacks is a KP_Error.
  void registerSound(std::string_view soundClass);
  void registerSoundsArray(const std::vector<std::string>& sounds);
  bool switchPlayer();

  bool enabled = true;
  double volume = 1;

 private:
  static KP_SoundPlayer* player;
  static bool allowInstantination;

  std::map<std::string, std::shared_ptr<rt::Sound>, std::less<>> dictionary;
};
