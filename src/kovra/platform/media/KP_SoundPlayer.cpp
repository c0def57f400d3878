/*
 * Keeps a map from sound class name to loaded sound and starts an effect from it on request. A
 * sound has to be registered before play can find it; play then passes the shared volume to a new
 * channel and hands that channel over without keeping it. The static forms work on the same
 * instance once getInstance has made it.
 */
#include "kovra/platform/media/KP_SoundPlayer.hpp"

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/media/KP_SoundClass.hpp"
#include "runtime/lang/NoDestroy.hpp"

KP_SoundPlayer* KP_SoundPlayer::player = nullptr;
bool KP_SoundPlayer::allowInstantination = false;

KP_SoundPlayer::KP_SoundPlayer() {
  if (!allowInstantination) throw KP_Error(std::string(ERROR));
}

KP_SoundPlayer& KP_SoundPlayer::getInstance() {
  if (!player) {
    static rt::NoDestroy<std::unique_ptr<KP_SoundPlayer>> instance;
    allowInstantination = true;
    *instance = std::make_unique<KP_SoundPlayer>();
    allowInstantination = false;
    // Published last, so the class-level functions see null until the instance is complete.
    player = instance->get();
  }
  return *player;
}

std::shared_ptr<rt::SoundChannel> KP_SoundPlayer::classPlay(std::string_view soundClass,
                                                            std::optional<rt::Point> position,
                                                            std::uint32_t startFrom, std::uint32_t loops) {
  return player ? player->play(soundClass, position, startFrom, loops) : nullptr;
}

rt::Sound* KP_SoundPlayer::classGetSound(std::string_view soundClass) {
  return player ? player->getSoundByClass(soundClass) : nullptr;
}

double KP_SoundPlayer::classVolume() { return player ? player->volume : 0; }

void KP_SoundPlayer::setClassVolume(double value) {
  if (player) player->volume = value;
}

bool KP_SoundPlayer::classEnabled() { return player && player->enabled; }

void KP_SoundPlayer::setClassEnabled(bool value) {
  if (player) player->enabled = value;
}

bool KP_SoundPlayer::classSwitchPlayer() { return player && player->switchPlayer(); }

std::shared_ptr<rt::SoundChannel> KP_SoundPlayer::play(std::string_view soundClass, std::optional<rt::Point>,
                                                       std::uint32_t startFrom, std::uint32_t loops) {
  if (!enabled) return nullptr;
  rt::Sound* sound = getSoundByClass(soundClass);
  if (!sound) return nullptr;
  // The volume is taken at the start; changing it later does not reach channels already playing,
  // as none are kept here.
  return sound->play(startFrom, loops, rt::SoundTransform{volume, 0});
}

// The pointer is borrowed from the dictionary; registering the same class again can free the sound
// behind it.
rt::Sound* KP_SoundPlayer::getSoundByClass(std::string_view soundClass) const {
  auto found = dictionary.find(soundClass);
  return found == dictionary.end() ? nullptr : found->second.get();
}

void KP_SoundPlayer::registerSound(std::string_view soundClass) {
  KP_SoundClass::requireKnown(soundClass);
  // A class that is no sound gets an empty entry, which counts as not registered.
  std::shared_ptr<rt::Sound> sound;
  if (KP_SoundClass::isSound(soundClass)) sound = KP_SoundClass::create(soundClass, rt::SoundKind::Effect);
  // Reached only if nothing above threw, so a failed load leaves the earlier entry in place.
  dictionary.insert_or_assign(std::string(soundClass), std::move(sound));
}

void KP_SoundPlayer::registerSoundsArray(const std::vector<std::string>& sounds) {
  // The first name that throws ends the loop: for a, missing, b the sound a stays registered and b
  // is not reached.
  for (const std::string& soundClass : sounds) registerSound(soundClass);
}

bool KP_SoundPlayer::switchPlayer() {
  enabled = !enabled;
  return enabled;
}
