#pragma once
#include <memory>
#include <string_view>

#include "runtime/sound/Sound.hpp"
#include "runtime/sound/SoundKind.hpp"

// Sound classes are the `<sound>` names of the art library the program runs with.
class KP_SoundClass {
 public:
  KP_SoundClass() = delete;

  // A KP_Error naming the class and the library when the library lacks the name.
  static void requireKnown(std::string_view soundClass);
  // True when the library has the name and it is a sound.
  static bool isSound(std::string_view soundClass);
  // A new sound of the class's file, held as `kind`. A KP_Error naming the class and the
  // library when the library lacks the name or the name is not a sound; an rt::Error naming the
  // file when it does not load.
  static std::shared_ptr<rt::Sound> create(std::string_view soundClass, rt::SoundKind kind);
};
