/*
 * Lays out text with Pango and draws it inside a fixed box. Setters that affect the layout store
 * their value and call invalidate(); the layout is rebuilt only when layout() is next asked for it
 * with dirty_ set, so measuring, font queries and drawing share one result. With word wrap Pango
 * breaks and aligns the lines to the box width; without it the layout has no width, and
 * renderContent() shifts it into place. Bounds and hits go by the box, not by the text.
 */
#include "runtime/display/TextField.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// One Pango context for every text field. Metrics are not hinted, so a layout is the same
// whatever transform it is later drawn with.
PangoContext* sharedContext() {
  static PangoContext* context = [] {
    PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    return c;
  }();
  return context;
}

}  // namespace

void TextField::LayoutDeleter::operator()(PangoLayout* layout) const noexcept { g_object_unref(layout); }

TextField::TextField() = default;
TextField::~TextField() = default;

void TextField::setText(std::string utf8) {
  text_ = std::move(utf8);
  invalidate();
}
void TextField::setFont(std::string family) {
  font_ = std::move(family);
  invalidate();
}
void TextField::setSize(double pixels) {
  size_ = pixels;
  invalidate();
}
void TextField::setBold(bool value) {
  bold_ = value;
  invalidate();
}
void TextField::setAlign(Align value) {
  align_ = value;
  invalidate();
}
void TextField::setWordWrap(bool value) {
  wordWrap_ = value;
  invalidate();
}
void TextField::setWidth(double value) {
  boxWidth_ = std::max(0.0, value);
  invalidate();
}
// The height serves only clipping, bounds and hits; the layout does not use it, so nothing is
// invalidated. A negative or NaN height becomes 0.
void TextField::setHeight(double value) { boxHeight_ = std::max(0.0, value); }

PangoLayout* TextField::layout() const {
  if (!layout_) layout_.reset(pango_layout_new(sharedContext()));
  if (!dirty_) return layout_.get();
  PangoLayout* l = layout_.get();
  pango_layout_set_text(l, text_.c_str(), static_cast<int>(text_.size()));  // invalid UTF-8 shows as boxes
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, font_.c_str());
  pango_font_description_set_weight(font, bold_ ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size is in pixels rather than points, counted in units of 1/PANGO_SCALE: 12
  // becomes 12288.
  pango_font_description_set_absolute_size(font, std::clamp(size_, 0.0, 4096.0) * PANGO_SCALE);
  pango_layout_set_font_description(l, font);
  pango_font_description_free(font);
  if (wordWrap_) {
    pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(l, static_cast<int>(std::max(0.0, boxWidth_ - 2 * kGutter) * PANGO_SCALE));
    pango_layout_set_alignment(l, align_ == Align::Center  ? PANGO_ALIGN_CENTER
                                  : align_ == Align::Right ? PANGO_ALIGN_RIGHT
                                                           : PANGO_ALIGN_LEFT);
  } else {
    pango_layout_set_width(l, -1);
    // Alignment is left to renderContent(), which shifts the whole block, so several lines keep a
    // common left edge.
    pango_layout_set_alignment(l, PANGO_ALIGN_LEFT);
  }
  dirty_ = false;
  return l;
}

double TextField::textWidth() const {
  PangoRectangle logical;
  // The logical extents include the spacing around the glyphs, not only the painted marks; 1536
  // units are 1.5 pixels.
  pango_layout_get_extents(layout(), nullptr, &logical);
  return double(logical.width) / PANGO_SCALE;
}

double TextField::textHeight() const {
  PangoRectangle logical;
  pango_layout_get_extents(layout(), nullptr, &logical);
  return double(logical.height) / PANGO_SCALE;
}

int TextField::unknownGlyphCount() const { return pango_layout_get_unknown_glyphs_count(layout()); }

std::vector<std::string> TextField::familiesUsed() const {
  std::vector<std::string> families;
  PangoLayoutIter* iter = pango_layout_get_iter(layout());
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    // A null run marks the end of a line. In a do-while, continue still evaluates the condition,
    // so the iterator moves on.
    if (!run || !run->item->analysis.font) continue;
    PangoFontDescription* description = pango_font_describe(run->item->analysis.font);
    const char* family = pango_font_description_get_family(description);
    if (family && std::find(families.begin(), families.end(), family) == families.end())
      families.emplace_back(family);
    pango_font_description_free(description);
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  return families;
}

bool TextField::hasFontFamily(const std::string& family) {
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) found = family == pango_font_family_get_name(families[i]);
  g_free(families);
  return found;
}

void TextField::renderContent(RenderContext& context) const {
  if (text_.empty() || boxWidth_ <= 0 || boxHeight_ <= 0) return;
  PangoLayout* l = layout();
  double x = kGutter;
  if (!wordWrap_ && align_ != Align::Left) {
    // Without wrapping the layout has no width of its own; the line is placed in the box.
    double room = boxWidth_ - 2 * kGutter - textWidth();
    // With 40 pixels to spare, centred text moves by 20 and right-aligned text by 40. Text too
    // wide for the box makes the room negative, so it starts further left and the clip cuts what
    // falls outside.
    x += align_ == Align::Center ? room / 2 : room;
  }
  cairo_t* cr = context.cr;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, ((color_ >> 16) & 0xFF) / 255.0, ((color_ >> 8) & 0xFF) / 255.0,
                        (color_ & 0xFF) / 255.0, context.alpha);
  // Clipping clears the current point, so it is set only now; the layout's top left corner goes
  // there.
  cairo_move_to(cr, x, kGutter);
  pango_cairo_show_layout(cr, l);
  cairo_restore(cr);
}

std::optional<Rectangle> TextField::contentBounds(bool) const {
  return Rectangle{0, 0, boxWidth_, boxHeight_};
}

bool TextField::hitContent(Point local) const {
  // The right and bottom edges count as outside, so a box with a zero side is never hit.
  return local.x >= 0 && local.y >= 0 && local.x < boxWidth_ && local.y < boxHeight_;
}

}  // namespace rt
