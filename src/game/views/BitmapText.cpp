/*
 * Shows short texts as a row of glyph sprites taken from a pool that all texts share. Each change
 * of text returns the old glyphs, takes one for every drawable character, places them from left to
 * right and lets the align container update. Since style and spacing are read only during that
 * rebuild, assigning them has no visible effect until the text is set again.
 */
#include "game/views/BitmapText.hpp"

#include <map>
#include <memory>
#include <vector>

#include "game/assets/ArtClasses.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

// One glyph of a bitmap text: a sprite view of its glyph art, pooled under the art's name.
class BitmapChar : public KP_SpriteView {
  KOVRA_CLASS("game.views::BitmapChar", KP_SpriteView)
 public:
  BitmapChar(char character, const rt::ClassInfo& artClass)
      : KP_SpriteView(staticClassInfo()), className(artClass.shortName()), char_(character) {
    constructor(artClass, false);
  }

  const std::string className;
  const char char_;
};

namespace {

// `made` owns the glyphs, while `free` lists the idle ones by art name. A glyph in use is in no
// free list, so two texts cannot get the same one.
struct GlyphPool {
  std::vector<std::unique_ptr<BitmapChar>> made;  // every glyph, for the life of the program
  std::map<std::string, std::vector<BitmapChar*>, std::less<>> free;
};

GlyphPool& glyphPool() {
  static rt::NoDestroy<GlyphPool> pool;
  return *pool;
}

}  // namespace

BitmapText::BitmapText(std::string_view text, std::uint32_t textStyle, std::int32_t textSpacing, bool smooth)
    : KP_AlignContainer("none", "none", staticClassInfo()),
      style(textStyle),
      spacing(textSpacing),
      smoothing_(smooth) {
  setText(text);
}

BitmapText::~BitmapText() { returnGlyphs(); }

void BitmapText::setText(std::string_view value) {
  text_ = value;
  rebuild();
}

// "12:30" gives 12, and an empty text or ":30" gives 0.
std::int32_t BitmapText::value() const {
  double number = 0;
  for (char c : text_) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return rt::toInt32(number);
}

void BitmapText::setValue(std::int32_t value) { setText(rt::numberToText(value)); }

void BitmapText::dispose() { returnGlyphs(); }

std::string BitmapText::glyphName(char character, std::uint32_t style) {
  const std::string prefix = "Digit_" + rt::numberToText(style) + "_";
  if (character >= '0' && character <= '9') return prefix + character;
  if (character == ':') return prefix + "Colon";
  if (character == '/') return prefix + "Slash";
  return {};
}

// Returns null for a character that cannot be drawn. A reused glyph still has the position and
// smoothing of its last text, so the caller must set both.
BitmapChar* BitmapText::takeGlyph(char character, std::uint32_t style) {
  const std::string name = glyphName(character, style);
  // No style has slash art, and a style may lack others: such characters show nothing.
  if (name.empty() || !rt::ArtLibrary::hasMain() || !rt::ArtLibrary::main().has(name)) return nullptr;
  const rt::ClassInfo& artClass = ArtClasses::byName(name);
  GlyphPool& pool = glyphPool();
  std::vector<BitmapChar*>& free = pool.free[name];
  if (!free.empty()) {
    BitmapChar* glyph = free.back();
    free.pop_back();
    return glyph;
  }
  pool.made.push_back(std::make_unique<BitmapChar>(character, artClass));
  return pool.made.back().get();
}

// Empties the inner container from the front. Only glyphs go to the pool; any other child is just
// detached.
void BitmapText::returnGlyphs() {
  if (!container) return;
  KP_ViewContainer& box = inner();
  while (box.numChildren() > 0) {
    KP_View* child = box.removeViewAt(0);
    if (auto* glyph = dynamic_cast<BitmapChar*>(child)) glyphPool().free[glyph->className].push_back(glyph);
  }
}

// Skipped characters take no room. With glyphs 10 wide and a spacing of -2, the glyphs start at 0,
// 8 and 16.
void BitmapText::rebuild() {
  returnGlyphs();
  KP_ViewContainer& box = inner();
  double x = 0;
  for (char c : text_) {
    BitmapChar* glyph = takeGlyph(c, style);
    if (!glyph) continue;
    glyph->setSmoothing(smoothing_);
    box.addView(glyph);
    glyph->setX(x);
    x += glyph->width() + spacing;
  }
  update();
}
