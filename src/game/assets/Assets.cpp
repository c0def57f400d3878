/*
 * Defines the lists of art names as constant vectors, filled while the program's static objects
 * are initialized. Long lists are put together by joined() from handwritten runs and from series
 * made by numbered(). Static objects in other source files cannot rely on these lists being filled
 * during their own initialization.
 */
#include "game/assets/Assets.hpp"

#include <initializer_list>
#include <string_view>

namespace {

// `prefix` + first .. last, in number order.
std::vector<std::string> numbered(std::string_view prefix, int first, int last) {
  std::vector<std::string> names;
  // Both ends are included and numbers get no leading zeros: numbered("EnemyPart_", 1, 6) gives
  // EnemyPart_1 to EnemyPart_6. If first is above last, the result is empty.
  for (int i = first; i <= last; ++i) names.push_back(std::string(prefix) + std::to_string(i));
  return names;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> runs) {
  std::vector<std::string> names;
  // Runs are appended in the order given, and a name found in two runs appears twice.
  for (const auto& run : runs) names.insert(names.end(), run.begin(), run.end());
  return names;
}

}  // namespace

// Holds no names, so a loop over it runs zero times.
const std::vector<std::string> Assets::GAME_OBJECTS{};

const std::vector<std::string> Assets::PREVIEWS{"HeroPreview",         "ExitPreview",    "PowerupPreview",
                                                "EnemyPreview",        "DoorPreview",    "ButtonPreview",
                                                "TimeoutBlockPreview", "TutorialPreview"};

const std::vector<std::string> Assets::TILES{
    "Grass_C_1", "Grass_C_2", "Grass_C_3", "Grass_F",  "Grass_L",  "Grass_R",  "Ground_A",  "Ground_F",
    "Ground_H",  "Ground_V",  "Spikes_D",  "Spikes_L", "Spikes_R", "Spikes_U", "Texture_1", "StonesZone"};

// The numbered series add 10 + 10 + 6 + 47 = 73 names to those written out. ShellPauseButton asks
// for PauseButtonBack and PauseButtonTop by the same text, so renaming either means changing both
// places.
const std::vector<std::string> Assets::GAME_ASSETS = joined({
    {"LivesTimerIcon", "PauseButtonBack", "PauseButtonTop", "TutorialCell", "TutorialHand", "CursorCell",
     "BlockCursorArrow", "Cross", "BlockBomb", "ExplodeSprite", "BlockSprite", "BlockArrow",
     "BlockDoubleArrow", "BlockTimer", "BlockMine", "PowerupIcon", "PowerupButton", "PowerupCounter"},
    numbered("Digit_2_", 0, 9),
    numbered("Digit_4_", 0, 9),
    {"ItemLight",    "CoinSprite",      "KeySprite",      "SpringBase",       "SpringCenter",
     "SpringTop",    "BoxSprite",       "ExitDoor",       "ExitEntrace",      "DoorLockUp",
     "DoorLockDown", "DoorWall",        "ButtonBase",     "ButtonTop",        "HeroBodyLow",
     "HeroBodyUp",   "HeroHandLeftLow", "HeroHandLeftUp", "HeroHandRightLow", "HeroHandRightUp",
     "HeroHead",     "HeroLegLeftLow",  "HeroLegLeftUp",  "HeroLegRightLow",  "HeroLegRightUp",
     "EnemyFront",   "EnemyBack"},
    numbered("EnemyPart_", 1, 6),
    {"EnemySpike", "BlowEffect", "Bush_1", "Cactus_1", "Cactus_2", "Cactus_3", "Grass_1", "Grass_2",
     "Grass_3", "Tree_1", "Tree_2", "ButtonLeft", "ButtonJump"},
    numbered("PartOfBlock_", 1, 47),
});

// The digit series are split between two lists: 1 and 3 are here, 2 and 4 in GAME_ASSETS.
// Digit_3_Colon does not end in a number, so it is written by hand. LaunchBackground is a
// different name from the LaunchBackgroundW that LaunchScreen makes for itself from the art
// library.
const std::vector<std::string> Assets::GUI_ASSETS = joined({
    numbered("Digit_1_", 0, 9),
    numbered("Digit_3_", 0, 9),
    {"Digit_3_Colon",     "ArrowButtonBack",  "ArrowButtonTop",    "VideoButton",       "GameButtonBack",
     "GameButtonTop",     "DisableLine",      "LaunchBackground",  "CloseButtonSprite", "BcgGameMenu",
     "GameTitle",         "MenuStickman",     "BcgSettingsWindow", "BcgLevelsTable",    "BcgWindowComplete",
     "BcgWindowGameOver", "BcgVideoWindow",   "WindowStarBig",     "WindowStarSmall",   "WindowRibbon",
     "TextComplete",      "TextGameOver",     "ShineSprite",       "StarSlotBig",       "StarSlotSmall",
     "LevelButtonBack",   "StarSlot",         "ButtonStar",        "IconLock",          "LivesTimerBack",
     "LivesTimerText",    "LivesTimerButton", "IconArrowLeft",     "IconArrowRight",    "IconAward",
     "IconCloud",         "IconCredits",      "IconSocial",        "IconGamepad",       "IconHelp",
     "IconHome",          "IconInfo",         "IconMenu",          "IconMusic",         "IconNext",
     "IconPause",         "IconPlay",         "IconPlayBig",       "IconPrev",          "IconRestart",
     "IconScores",        "IconSettings",     "IconShirt",         "IconShop",          "IconSound",
     "IconTrash",         "IconNews"},
});

// Background_1 is the one numbered name here, so it is written out; a longer series could come
// from numbered() through joined().
const std::vector<std::string> Assets::BACKGROUNDS{"BlackTexture", "Background_1"};
