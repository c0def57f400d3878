#pragma once
#include <string>
#include <vector>

#include "game/assets/Animations.hpp"
#include "game/assets/Assets.hpp"
#include "game/assets/Sounds.hpp"

namespace content {

using Names = std::vector<std::string>;

// Every art name the game's code asks the art library for: the lists and the clips of the bone
// animations.
inline Names artNamesOfTheCode() {
  Names names;
  for (const Names* list :
       {&Assets::PREVIEWS, &Assets::TILES, &Assets::GAME_ASSETS, &Assets::GUI_ASSETS, &Assets::BACKGROUNDS})
    names.insert(names.end(), list->begin(), list->end());
  for (const auto& source : Animations::SOURCES) names.emplace_back(source.clip);
  return names;
}

// Art that code still to be written makes by name: the launch screen of the start-up and the
// ragdoll. Drawn already, so the content test checks it with the rest.
inline const Names kArtOfCodeToCome{"LaunchBackgroundW", "LaunchTitle", "PreloaderBar", "RagdollBodies"};

// Library names that code still to be written asks for and that are no art: the level flow's
// music and the fonts of the localised texts. Until that code exists, the art checker is told
// these (and the art above) are used.
inline const Names kOtherNamesOfCodeToCome{"MusicTrack_1", "MusicTrack_2", "MusicTrack_3", "MusicTrack_4",
                                           "FontArabic",   "FontEurope",   "FontChinese",  "FontJapan",
                                           "FontKorean",   "FontHindi"};

inline Names allArtNames() {
  Names names = artNamesOfTheCode();
  names.insert(names.end(), kArtOfCodeToCome.begin(), kArtOfCodeToCome.end());
  return names;
}

}  // namespace content
