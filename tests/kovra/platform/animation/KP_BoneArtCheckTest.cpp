/*
 * Runs the bone art check over a fixture library and over the game's own art. The check takes a
 * library and clip names and returns one line per problem, so an empty list means the rules are
 * kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kovra/platform/animation/KP_BoneArtCheck.hpp"

namespace {

TEST(KP_BoneArtCheck, ReportsBoneClipsWithoutStatesFramesOutsideStatesAndNamesThatAreNoClips) {
  rt::ArtLibrary library = rt::ArtLibrary::load(std::string(KOVRA_FIXTURES) + "/bones/library.xml");
  EXPECT_EQ(KP_BoneArtCheck::check(library, {"Waver", "TwoStates", "OneState", "LastFrameLabel"}),
            std::vector<std::string>{});
  // Lines follow the order of the names, and Waver, which keeps the rules, adds none. LateLabel's
  // first label is on frame 4, which leaves frames 1 to 3 uncovered.
  EXPECT_EQ(
      KP_BoneArtCheck::check(library, {"Waver", "NoLabels", "LateLabel", "BoneBody", "Ghost"}),
      (std::vector<std::string>{
          "bone clip NoLabels: no frame labels, so no states",
          "bone clip LateLabel: frames 1 to 3 lie in no state (the first label, \"late\", is on frame 4)",
          "bone clip BoneBody: no clip of that name in the library",
          "bone clip Ghost: no clip of that name in the library",
      }));
}

TEST(KP_BoneArtCheck, TheGamesBoneClipsKeepTheRules) {
  rt::ArtLibrary library = rt::ArtLibrary::load(std::string(KOVRA_ASSETS) + "/art/library.xml");
  EXPECT_EQ(KP_BoneArtCheck::check(library, {"SpringAnimation"}), std::vector<std::string>{});
}

}  // namespace
