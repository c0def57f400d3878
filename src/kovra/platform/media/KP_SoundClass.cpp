/*
 * Turns a name from the main art library into a playable sound, and reports what goes wrong as a
 * KP_Error that carries the manifest path and the quoted name.
 */
#include "kovra/platform/media/KP_SoundClass.hpp"

#include <string>

#include "kovra/platform/errors/KP_Error.hpp"
#include "runtime/art/ArtLibrary.hpp"

namespace {

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

void KP_SoundClass::requireKnown(std::string_view soundClass) {
  const rt::ArtLibrary& library = rt::ArtLibrary::main();
  if (!library.has(soundClass))
    throw KP_Error(library.manifestPath() + ": no sound class named " + quoted(soundClass));
}

bool KP_SoundClass::isSound(std::string_view soundClass) {
  return rt::ArtLibrary::main().kindOf(soundClass) == rt::ArtLibrary::Kind::Sound;
}

std::shared_ptr<rt::Sound> KP_SoundClass::create(std::string_view soundClass, rt::SoundKind kind) {
  // Checked ahead of the kind, so a missing name gets its own message instead of being called not
  // a sound.
  requireKnown(soundClass);
  const rt::ArtLibrary& library = rt::ArtLibrary::main();
  if (!isSound(soundClass))
    throw KP_Error(library.manifestPath() + ": " + quoted(soundClass) + " is not a sound");
  // Covers both finding the file and loading it; exceptions other than rt::Error pass through
  // unchanged.
  try {
    return std::make_shared<rt::Sound>(library.soundFile(soundClass), kind);
  } catch (const rt::Error& failure) {  // name the sound as well as its file
    throw KP_Error(library.manifestPath() + ": sound " + quoted(soundClass) + ": " + failure.what());
  }
}
