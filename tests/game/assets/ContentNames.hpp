#pragma once
#include <string>
#include <vector>

#include "game/app/LaunchScreen.hpp"
#include "game/assets/Animations.hpp"
#include "game/assets/Assets.hpp"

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

// Library names that Parts still to be built will ask for: the level flow's music, which the
// app's parts do not list yet, and the fonts of the localised texts. The checker is told the
// music is used and may report the fonts missing, and the stand-in font unused, until then.
inline const Names kMusicOfCodeToCome{"MusicTrack_1", "MusicTrack_2", "MusicTrack_3", "MusicTrack_4"};
inline const Names kFontsOfCodeToCome{"FontArabic", "FontEurope", "FontChinese",
                                      "FontJapan",  "FontKorean", "FontHindi"};
inline const Names kStandInFonts{"MenuFont"};

}  // namespace content
