#pragma once
#include <string>
#include <vector>

#include "game/app/AppParts.hpp"
#include "game/app/LaunchScreen.hpp"
#include "game/assets/Animations.hpp"
#include "game/assets/Assets.hpp"
#include "game/assets/Sounds.hpp"
#include "game/texts/Lang.hpp"

namespace content {

using Names = std::vector<std::string>;

// Every art name the game's code asks the art library for: the lists, the clips of the bone
// animations, the launch screen's art and the ragdoll's bodies.
inline Names artNamesOfTheCode() {
  Names names;
  for (const Names* list :
       {&Assets::PREVIEWS, &Assets::TILES, &Assets::GAME_ASSETS, &Assets::GUI_ASSETS, &Assets::BACKGROUNDS})
    names.insert(names.end(), list->begin(), list->end());
  for (const auto& source : Animations::SOURCES) names.emplace_back(source.clip);
  for (const char* name : {LaunchScreen::BACKGROUND, LaunchScreen::TITLE, LaunchScreen::BAR})
    names.emplace_back(name);
  names.emplace_back("RagdollBodies");  // the ragdoll's part shapes
  return names;
}

// The other library names the code asks for: the sound effects, the music of the level flow
// and the fonts of the localised texts.
inline Names otherNamesOfTheCode() {
  Names names = Sounds::ARRAY;
  Names music = AppParts::game().musicTracks;
  names.insert(names.end(), music.begin(), music.end());
  names.insert(names.end(), Lang::FONTS().begin(), Lang::FONTS().end());
  return names;
}

}  // namespace content
