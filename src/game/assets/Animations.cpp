/*
 * Makes a clip for each entry of SOURCES and has the factory parse it under that entry's name.
 */
#include "game/assets/Animations.hpp"

#include "kovra/platform/animation/KP_AnimationFactory.hpp"
#include "runtime/art/ArtLibrary.hpp"

void Animations::init() {
  for (const Source& source : SOURCES) {
    auto clip = rt::ArtLibrary::main().make(source.clip);
    KP_AnimationFactory::parseFromMovieClip(source.name, *clip);
  }
}
