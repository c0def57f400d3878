/*
 * Pins down colour adjustment as numbers: the 4 × 5 matrix made from brightness, contrast,
 * saturation and hue, and the packed RGB colour that comes out when it is applied. Small builders
 * write the expected matrices, and expectMatrix compares them value by value with what the static
 * getFilter or an object's getArray returns. The steps run brightness, contrast, then saturation,
 * and the expected offsets depend on that order.
 */
#include <gtest/gtest.h>

#include <array>

#include "kovra/engine/filters/colorFilter/KE_AdjustColor.hpp"

namespace {

using Flat = std::array<double, 20>;

// Four rows of five values, for red, green, blue and alpha: four channel weights, then an offset
// in 0 to 255 units. The ones therefore sit at indices 0, 6, 12 and 18.
constexpr Flat kIdentity{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

// The same scale and offset on the red, green and blue rows.
Flat scaled(double scale, double offset) {
  return {scale, 0, 0, 0, offset, 0, scale, 0, 0, offset, 0, 0, scale, 0, offset, 0, 0, 0, 1, 0};
}

// The same three weights in every colour row, plus `diagonal` on the row's own channel.
Flat mixed(double r, double g, double b, double diagonal) {
  Flat flat{r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0};
  // A row is five values long, so moving one row down and one column right adds 6 to the index.
  flat[0] += diagonal;
  flat[6] += diagonal;
  flat[12] += diagonal;
  return flat;
}

// The tolerance absorbs rounding in products such as 0.34 × 63.5; the label and index name the
// failing value.
void expectMatrix(const Flat& actual, const Flat& expected, const char* label) {
  for (int i = 0; i < 20; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << label << " value " << i;
}

TEST(KE_AdjustColor, FilterMatrices) {
  struct Case {
    const char* label;
    double brightness, contrast, saturation, hue;
    Flat expected;
  };
  // Contrast offsets are 63.5 × (1 - scale): scale 2 gives -63.5, 0.5 gives 31.75 and 11 gives
  // -635. In the saturation and hue cases the three colour weights of a row add up to 1, so greys
  // keep their value; at hue 90 the green row is 0.356 + 0.855 - 0.211 = 1.
  const Case cases[] = {
      {"all zero", 0, 0, 0, 0, kIdentity},
      {"brightness 20", 20, 0, 0, 0, scaled(1, 20)},
      {"brightness -30", -30, 0, 0, 0, scaled(1, -30)},
      {"contrast 50", 0, 50, 0, 0, scaled(2, -63.5)},
      {"contrast 25", 0, 25, 0, 0, scaled(1.34, -0.34 * 63.5)},
      {"contrast 0.5", 0, 0.5, 0, 0, kIdentity},
      {"contrast -50", 0, -50, 0, 0, scaled(0.5, 63.5 / 2)},
      {"contrast -100", 0, -100, 0, 0, scaled(0, 63.5)},
      {"contrast 100", 0, 100, 0, 0, scaled(11, -635)},
      // The table ends at 100; more counts as 100.
      {"contrast 101", 0, 101, 0, 0, scaled(11, -635)},
      {"contrast 1e9", 0, 1e9, 0, 0, scaled(11, -635)},
      // Brightness first, then contrast: 2 × 10 - 63.5.
      {"brightness 10 contrast 50", 10, 50, 0, 0, scaled(2, -43.5)},
      {"saturation 2", 0, 0, 2, 0, mixed(-0.06 * 0.3086, -0.06 * 0.6094, -0.06 * 0.082, 1.06)},
      {"saturation -100", 0, 0, -100, 0, mixed(0.3086, 0.6094, 0.082, 0)},
      {"saturation 50", 0, 0, 50, 0, mixed(-1.5 * 0.3086, -1.5 * 0.6094, -1.5 * 0.082, 2.5)},
      {"hue 180", 0, 0, 0, 180, mixed(2 * 0.213, 2 * 0.715, 2 * 0.072, -1)},
      {"hue 90", 0, 0, 0, 90, {0,      0,    1,     0, 0, 0.356, 0.855, -0.211, 0, 0,
                               -0.574, 1.43, 0.144, 0, 0, 0,     0,     0,      1, 0}},
  };
  for (const auto& c : cases)
    expectMatrix(KE_AdjustColor::getFilter(c.brightness, c.contrast, c.saturation, c.hue).matrix, c.expected,
                 c.label);
}

TEST(KE_AdjustColor, SaturationAfterContrastAfterBrightness) {
  // Grey (saturation -100) of a contrasted (50) and brightened (10) colour: each grey weight
  // times 2, and the offset 2 × 10 - 63.5 carried through weights that sum to 1.
  const Flat expected{2 * 0.3086, 2 * 0.6094, 2 * 0.082, 0,          -43.5,      2 * 0.3086, 2 * 0.6094,
                      2 * 0.082,  0,          -43.5,     2 * 0.3086, 2 * 0.6094, 2 * 0.082,  0,
                      -43.5,      0,          0,         0,          1,          0};
  // With contrast before brightness the offset would be -63.5 + 10 = -53.5 instead of -43.5.
  expectMatrix(KE_AdjustColor::getFilter(10, 50, -100).matrix, expected, "b 10 c 50 s -100");
}

TEST(KE_AdjustColor, ArrayOfAnObjectAndReassignment) {
  KE_AdjustColor adjust(20);
  EXPECT_TRUE(adjust.AllValuesAreSet());
  expectMatrix(*adjust.getArray(), scaled(1, 20), "made with 20");
  // A setter replaces the earlier value instead of adding to it, so 0 after 20 must bring back the
  // identity.
  adjust.brightness(0);
  expectMatrix(*adjust.getArray(), kIdentity, "brightness back to 0");
  adjust.hue(180);
  adjust.hue(0);
  adjust.contrast(50);
  adjust.contrast(-100);
  expectMatrix(*adjust.getArray(), scaled(0, 63.5), "last contrast wins");
}

TEST(KE_AdjustColor, FilteredColor) {
  struct Case {
    std::uint32_t color;
    double brightness, contrast;
    std::uint32_t out;
  };
  // Results are limited per channel: 128 + 200 = 328 becomes 255, and 0x56 - 200 falls below 0 and
  // becomes 0.
  const Case cases[] = {
      {0x808080, 0, 0, 0x808080},  {0x808080, 200, 0, 0xFFFFFF}, {0x123456, -200, 0, 0x000000},
      {0x102030, 1, 0, 0x112131},  {0x010101, 0, -50, 0x202020},  // 0.5 + 31.75, whole part 32
      {0xFF00FF, 0, 50, 0xFF00FF},                                // 2 × 255 - 63.5 and -63.5, limited
  };
  for (const auto& c : cases)
    EXPECT_EQ(KE_AdjustColor::getFilteredColor(c.color, c.brightness, c.contrast), c.out)
        << std::hex << c.color;
  // Saturation -100 turns pure red into its luminance: 255 × 0.3086 = 78.69.
  EXPECT_EQ(KE_AdjustColor::getFilteredColor(0xFF0000, 0, 0, -100), 0x4E4E4Eu);
}

}  // namespace
