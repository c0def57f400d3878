#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/support/FixtureArt.hpp"
#include "game/views/BitmapText.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"

namespace {

struct Glyph {
  std::string name;
  double x;
  friend bool operator==(const Glyph&, const Glyph&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Glyph& g) {
    return out << g.name << " at " << g.x;
  }
};

std::vector<Glyph> glyphsOf(const BitmapText& text) {
  std::vector<Glyph> glyphs;
  for (const KP_View* child : text.children()) {
    const auto* sprite = dynamic_cast<const KP_SpriteView*>(child);
    glyphs.push_back({sprite ? sprite->name() : "?", child->x()});
  }
  return glyphs;
}

std::set<const KP_View*> viewsOf(const BitmapText& text) {
  return {text.children().begin(), text.children().end()};
}

// Glyph art of the fixtures: digit d is 8 + d pixels wide, the colon 4, each baked with one
// pixel of padding on every side.
double widthOf(char c) { return (c == ':' ? 4 : 8 + (c - '0')) + 2; }

class DigitText : public testing::Test {
 protected:
  gametest::BackEnd backEnd{true};
};

TEST_F(DigitText, AClockPlacesEachGlyphAfterTheOnesBeforeIt) {
  BitmapText clock("20:00", BitmapText::GREEN_SMALL, -1);
  const std::vector<Glyph> expected = {
      {"Digit_3_2", 0}, {"Digit_3_0", 11}, {"Digit_3_Colon", 20}, {"Digit_3_0", 25}, {"Digit_3_0", 34}};
  EXPECT_EQ(glyphsOf(clock), expected);
  EXPECT_EQ(widthOf('2') - 1, 11);
  EXPECT_EQ(clock.value(), 20);
  EXPECT_EQ(clock.text(), "20:00");
}

TEST_F(DigitText, CharactersWithoutGlyphArtAreSkippedWithoutAdvancing) {
  // "/" has a glyph name but no style has its art; letters and "-" have no glyph at all.
  BitmapText text("1a-2/3", BitmapText::GREEN_SMALL, 2);
  const std::vector<Glyph> expected = {
      {"Digit_3_1", 0}, {"Digit_3_2", widthOf('1') + 2}, {"Digit_3_3", widthOf('1') + widthOf('2') + 4}};
  EXPECT_EQ(glyphsOf(text), expected);
  EXPECT_EQ(text.value(), 1);
  EXPECT_EQ(BitmapText::glyphName('/', 3), "Digit_3_Slash");
  EXPECT_EQ(BitmapText::glyphName('x', 3), "");

  // A style whose art the library lacks shows nothing.
  BitmapText missing("42", BitmapText::WHITE_SMALL);
  EXPECT_EQ(missing.numChildren(), 0u);
  EXPECT_EQ(missing.value(), 42);
}

TEST_F(DigitText, AnEmptyTextShowsNothingAndReadsAsZero) {
  BitmapText text("", BitmapText::GREEN_SMALL);
  EXPECT_EQ(text.numChildren(), 0u);
  EXPECT_EQ(text.value(), 0);
  text.setText("7:30");
  EXPECT_EQ(text.value(), 7);
  text.setText(":30");
  EXPECT_EQ(text.value(), 0);
  text.setValue(305);
  EXPECT_EQ(text.text(), "305");
  EXPECT_EQ(glyphsOf(text).size(), 3u);
}

TEST_F(DigitText, RebuildingTakesTheSameGlyphsFromThePool) {
  BitmapText text("20:00", BitmapText::GREEN_SMALL, -1);
  const std::vector<Glyph> first = glyphsOf(text);
  const std::set<const KP_View*> views = viewsOf(text);
  text.setText("20:00");
  EXPECT_EQ(glyphsOf(text), first);
  EXPECT_EQ(viewsOf(text), views);

  // Another text of the same style takes the glyphs this one gave back.
  text.dispose();
  EXPECT_EQ(text.numChildren(), 0u);
  EXPECT_EQ(text.text(), "20:00");
  EXPECT_EQ(text.value(), 20);
  BitmapText other("00:20", BitmapText::GREEN_SMALL, -1);
  EXPECT_EQ(viewsOf(other), views);

  // The disposed text shows its text again when set, with glyphs of its own.
  text.setText("20:00");
  EXPECT_EQ(glyphsOf(text), first);
  for (const KP_View* view : viewsOf(text)) EXPECT_FALSE(viewsOf(other).count(view));
}

TEST_F(DigitText, AlignmentCentresTheLineAfterEveryChange) {
  BitmapText level("12", BitmapText::GREEN_OUTILNE, 0, true);
  level.setAlign("center", "center");
  const double width = widthOf('1') + widthOf('2');
  EXPECT_DOUBLE_EQ(level.getBounds(&level).x, -width / 2);
  EXPECT_DOUBLE_EQ(level.getBounds(&level).y, -(14 + 2) / 2.0);
  level.setValue(7);
  EXPECT_DOUBLE_EQ(level.getBounds(&level).x, -widthOf('7') / 2);
  EXPECT_FALSE(dynamic_cast<const KP_SpriteView*>(level.children().front())->smoothing())
      << "the GPU does not smooth";
}

}  // namespace
