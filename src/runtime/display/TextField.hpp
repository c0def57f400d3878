#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/InteractiveObject.hpp"

typedef struct _PangoLayout PangoLayout;

namespace rt {

// A box of text laid out by Pango and drawn by Cairo: one font (a family that fontconfig
// finds, falling back to a near one), one size in pixels and one colour for the whole text.
// Pango shapes the text and lays out right-to-left scripts; lines end at line breaks and,
// with wordWrap, at the box's width. The text starts 2 pixels inside the box, which clips it.
class TextField : public InteractiveObject {
  KOVRA_CLASS("flash.text::TextField", InteractiveObject)
 public:
  enum class Align { Left, Center, Right };
  static constexpr double kGutter = 2;

  TextField();
  ~TextField() override;

  const std::string& text() const noexcept { return text_; }
  void setText(std::string utf8);
  const std::string& font() const noexcept { return font_; }
  void setFont(std::string family);
  double size() const noexcept { return size_; }
  void setSize(double pixels);
  std::uint32_t textColor() const noexcept { return color_; }
  void setTextColor(std::uint32_t rgb) noexcept { color_ = rgb & 0xFFFFFF; }
  bool bold() const noexcept { return bold_; }
  void setBold(bool value);
  Align align() const noexcept { return align_; }
  void setAlign(Align value);
  bool wordWrap() const noexcept { return wordWrap_; }
  void setWordWrap(bool value);

  // The box, 100 by 100 at first; these set the box, not the scale.
  double boxWidth() const noexcept { return boxWidth_; }
  double boxHeight() const noexcept { return boxHeight_; }
  void setWidth(double value) override;
  void setHeight(double value) override;

  // The size of the laid-out text, without the gutter.
  double textWidth() const;
  double textHeight() const;

  // Characters that no installed font can draw (they show as boxes).
  int unknownGlyphCount() const;
  // The families of the fonts the text is really set in, in order of first use; a family
  // other than font() means fontconfig fell back to another font for some characters.
  std::vector<std::string> familiesUsed() const;
  // Whether fontconfig has a font of exactly this family.
  static bool hasFontFamily(const std::string& family);

 protected:
  void renderContent(RenderContext& context) const override;
  std::optional<Rectangle> contentBounds(bool withStrokes) const override;
  bool hitContent(Point local) const override;

 private:
  PangoLayout* layout() const;
  void invalidate() noexcept { dirty_ = true; }

  std::string text_;
  std::string font_ = "DejaVu Sans";
  double size_ = 12;
  std::uint32_t color_ = 0;
  bool bold_ = false;
  Align align_ = Align::Left;
  bool wordWrap_ = false;
  double boxWidth_ = 100, boxHeight_ = 100;

  struct LayoutDeleter {
    void operator()(PangoLayout* layout) const noexcept;
  };
  mutable std::unique_ptr<PangoLayout, LayoutDeleter> layout_;
  mutable bool dirty_ = true;
};

}  // namespace rt
