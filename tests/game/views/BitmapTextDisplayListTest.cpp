// test program: display_list
// The display-list back end in a program of its own: glyph views are pooled for the whole
// program, and a program runs one back end.
#include <gtest/gtest.h>

#include "game/support/FixtureArt.hpp"
#include "game/views/BitmapText.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "runtime/display/DisplayObject.hpp"

namespace {

TEST(DigitTextOnTheDisplayList, GlyphsAreBitmapSpritesThatTakeTheSmoothingOfTheNextChange) {
  gametest::BackEnd backEnd{false};
  BitmapText text("305", BitmapText::GREEN_OUTILNE, 1);
  ASSERT_EQ(text.numChildren(), 3u);
  for (const KP_View* glyph : text.children()) {
    EXPECT_NE(glyph->bmdView(), nullptr);
    EXPECT_FALSE(dynamic_cast<const KP_SpriteView*>(glyph)->smoothing());
  }
  EXPECT_EQ(text.children()[1]->x(), 8 + 3 + 2 + 1);
  text.setSmoothing(true);
  EXPECT_FALSE(dynamic_cast<const KP_SpriteView*>(text.children()[0])->smoothing())
      << "until the next change";
  text.setText("305");
  for (const KP_View* glyph : text.children())
    EXPECT_TRUE(dynamic_cast<const KP_SpriteView*>(glyph)->smoothing());
  EXPECT_EQ(text.children()[1]->x(), 8 + 3 + 2 + 1);
}

}  // namespace
