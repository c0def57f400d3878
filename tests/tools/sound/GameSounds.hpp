/*
 * Holds the names of the game's sounds as compile-time data, split into one array for effects and
 * one for music, so that code can walk either group alone. The entries are views of string
 * literals, which live for the whole run, so they can be kept and passed on without copying. Being
 * inline constexpr, both arrays can be included by several source files and still be one object
 * each. The effects are not in alphabetical order (SndButton stands before SndBonus, SndJump after
 * the menu sounds), so sorting them would break their match with the sound list.
 */
#pragma once
#include <array>
#include <string_view>

namespace soundassets {

// The sound effects the game registers, in the order of its sound list, and its music tracks.
inline constexpr std::array<std::string_view, 35> kEffects = {"SndArm",
                                                              "SndBeep",
                                                              "SndBestScore",
                                                              "SndBlock",
                                                              "SndBlowing",
                                                              "SndButton",
                                                              "SndBonus",
                                                              "SndCatchStar",
                                                              "SndCoin",
                                                              "SndCrumble",
                                                              "SndDead",
                                                              "SndDoor",
                                                              "SndEnemyJump",
                                                              "SndExit",
                                                              "SndExplode",
                                                              "SndFinish",
                                                              "SndGameOver",
                                                              "SndLadder_1",
                                                              "SndLadder_2",
                                                              "SndLadder_3",
                                                              "SndLadder_4",
                                                              "SndLock",
                                                              "SndMenuButtonClick",
                                                              "SndMenuButtonOver",
                                                              "SndJump",
                                                              "SndKick",
                                                              "SndShoot",
                                                              "SndStep",
                                                              "SndScream",
                                                              "SndStar",
                                                              "SndSpring",
                                                              "SndStone_1",
                                                              "SndStone_2",
                                                              "SndThornsHide",
                                                              "SndThornsShow"};

// The element count is part of the type and must change together with the list: a name too many
// does not compile, but one too few compiles and leaves an empty view at the end. With 4 declared
// and three names given, kMusic[3] would be "". The same holds for the 35 effects above.
inline constexpr std::array<std::string_view, 4> kMusic = {"MusicTrack_1", "MusicTrack_2", "MusicTrack_3",
                                                           "MusicTrack_4"};

}  // namespace soundassets
