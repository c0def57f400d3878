#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "kovra/platform/display/layouts/KP_AlignContainer.hpp"

class BitmapChar;

// A short line of digits (and a clock's colon) drawn from per-style glyph art instead of a
// font. The glyphs sit side by side in the align container's inner container, which is
// aligned after every change. Glyph views are pooled by glyph art and shared by all texts.
class BitmapText : public KP_AlignContainer {
  KOVRA_CLASS("game.views::BitmapText", KP_AlignContainer)
 public:
  static constexpr std::uint32_t GREEN_OUTILNE = 1;  // Digit_1_*
  static constexpr std::uint32_t WHITE_SMALL = 2;    // Digit_2_*
  static constexpr std::uint32_t GREEN_SMALL = 3;    // Digit_3_*, with a colon
  static constexpr std::uint32_t RED_OUTLINE = 4;    // Digit_4_*

  std::uint32_t style;
  std::int32_t spacing;  // pixels after each glyph; negative tightens

  explicit BitmapText(std::string_view text, std::uint32_t style = GREEN_OUTILNE, std::int32_t spacing = 0,
                      bool smoothing = false);
  ~BitmapText() override;

  const std::string& text() const noexcept { return text_; }
  // Shows the text: one glyph per character that has glyph art in the style, others skipped.
  void setText(std::string_view value);
  // The text read as a decimal number up to its first character that is no digit (0 when it
  // starts with none).
  std::int32_t value() const;
  void setValue(std::int32_t value);
  bool smoothing() const noexcept { return smoothing_; }
  // Applies from the next change of text on (the display list only).
  void setSmoothing(bool value) noexcept { smoothing_ = value; }

  // Gives every glyph back to the pool; the text stays, and setting it again shows it.
  void dispose() override;

  // The glyph art name of a character in a style; empty for a character without one.
  static std::string glyphName(char character, std::uint32_t style);

 private:
  void rebuild();
  void returnGlyphs();
  static BitmapChar* takeGlyph(char character, std::uint32_t style);

  std::string text_;
  bool smoothing_;
};
