/*
 * Pins the values of the constant tables and of the two kinds of lookup beside them, texture type
 * by profile name and alignment name by axis. The expected values are literals, so changing a
 * constant means changing it here too.
 */
#include <gtest/gtest.h>

#include "kovra/engine/constants/KP_SpriteType.hpp"
#include "kovra/gui/constants/KG_ValueType.hpp"
#include "kovra/platform/constatns/KP_Align.hpp"
#include "kovra/platform/constatns/KP_CameraMode.hpp"
#include "kovra/platform/constatns/KP_GlobalConstants.hpp"
#include "kovra/platform/constatns/KP_LayerType.hpp"
#include "kovra/platform/constatns/KP_Resolutions.hpp"
#include "kovra/platform/constatns/KP_TextureType.hpp"

namespace {

TEST(Constants, TextureTypeByProfileIsExact) {
  // The whole string must match, case included: "Baseline" and "baselineExtended " with its
  // trailing space get "ld", just as an empty or unknown profile does.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"baseline", "ld"}, {"baselineConstrained", "sd"}, {"baselineExtended", "hd"},  {"", "ld"},
      {"Baseline", "ld"}, {"BaselineExtended", "ld"},    {"baselineExtended ", "ld"}, {"standard", "ld"},
  };
  for (const auto& [profile, type] : cases)
    EXPECT_EQ(KP_TextureType::getTypeByProfile(profile), type) << profile;
}

TEST(Constants, AlignmentTestsAcceptOnlyTheirOwnAxis) {
  struct Case {
    std::string_view name;
    bool horizontal, vertical;
  };
  // "none", "zero" and "center" pass on both axes, the edge names on one only. "Center" and the
  // empty name pass on neither, so case counts and an unset alignment is not taken for "none".
  const Case cases[] = {{"none", true, true},    {"zero", true, true},     {"center", true, true},
                        {"left", true, false},   {"right", true, false},   {"top", false, true},
                        {"bottom", false, true}, {"Center", false, false}, {"", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(KP_Align::isValidHorisontal(c.name), c.horizontal) << c.name;
    EXPECT_EQ(KP_Align::isValidVertical(c.name), c.vertical) << c.name;
  }
}

TEST(Constants, DeviceRecordsTheShellReads) {
  EXPECT_EQ(KP_Resolutions::IPAD_RETINA.height, 1532);
  EXPECT_EQ(KP_Resolutions::IPAD_MINI_RETINA.height, 1532);
  EXPECT_EQ(KP_Resolutions::IPAD_MINI_RETINA.dpi, 326);
  const KP_ResolutionRecord iphone4 = KP_Resolutions::IPHONE_4;
  EXPECT_EQ(iphone4.width, 960);
  EXPECT_EQ(iphone4.height, 640);
  EXPECT_EQ(iphone4.dpi, 326);
  EXPECT_EQ(iphone4.aspectRatio, "3:2");
  EXPECT_EQ(KP_Resolutions::IPAD.dpi, 132);
  EXPECT_EQ(KP_Resolutions::ANDROID_854x480_240.aspectRatio, "20:12");
  // ORIGINAL has no size of its own, both sides being 0, so an aspect ratio cannot be had by
  // dividing them.
  EXPECT_EQ(KP_Resolutions::ORIGINAL.width, 0);
  EXPECT_EQ(KP_Resolutions::ORIGINAL.height, 0);
}

TEST(Constants, VocabularySpotChecks) {
  EXPECT_EQ(KP_GlobalConstants::NONE, "None");
  EXPECT_EQ(KP_GlobalConstants::STAGE, nullptr);
  EXPECT_EQ(KP_CameraMode::FREE_SCROLL, 2);
  EXPECT_EQ(KP_LayerType::MATERIAL, "material");
  EXPECT_EQ(KP_SpriteType::SCALABLE_SPRITE, "kovraSprite");
  EXPECT_EQ(KG_ValueType::BOOLEAN, "boolean");
}

}  // namespace
