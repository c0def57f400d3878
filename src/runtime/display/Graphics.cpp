/*
 * Records drawing calls as a list of items and replays them through Cairo to paint, measure or
 * hit-test. An item holds at most one fill with its outlines, plus the line runs drawn while it
 * was the last item; a change of fill opens a new item, and a new line style opens a new run.
 * append() sends an operation to both the open fill and the open run. Outlines and runs begin with
 * a Move to the pen, so a path of one operation holds nothing drawn and is skipped when the list
 * is read.
 */
#include "runtime/display/Graphics.hpp"

#include <cmath>

#include "runtime/display/BitmapData.hpp"
#include "runtime/display/BitmapPixels.hpp"

namespace rt {
namespace {

// A context that only measures and hit-tests paths; it is never drawn through.
cairo_t* measuringContext() {
  static cairo_t* cr = [] {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* c = cairo_create(surface);
    cairo_surface_destroy(surface);
    return c;
  }();
  cairo_identity_matrix(cr);
  return cr;
}

void setSource(cairo_t* cr, std::uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                        alpha);
}

void setLineShape(cairo_t* cr, double thickness) {
  cairo_set_line_width(cr, thickness);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void join(std::optional<Rectangle>& into, double x1, double y1, double x2, double y2) {
  if (!into) {
    into = Rectangle{x1, y1, x2 - x1, y2 - y1};
    return;
  }
  // Joining a 10 × 10 box at (0, 0) with the corners (5, -5) and (20, 5) gives x 0, y -5, width
  // 20, height 15.
  double l = std::min(into->x, x1), t = std::min(into->y, y1);
  double r = std::max(into->right(), x2), b = std::max(into->bottom(), y2);
  *into = Rectangle{l, t, r - l, b - t};
}

constexpr double kCircleKappa = 0.5522847498307936;  // cubic control distance of a quarter circle

}  // namespace

Graphics::Graphics() = default;
Graphics::~Graphics() = default;

void Graphics::clear() {
  items_.clear();
  style_.reset();
  pen_ = {};
}

Graphics::Item& Graphics::current() {
  if (items_.empty()) startItem(std::nullopt);
  return items_.back();
}

void Graphics::startItem(std::optional<Fill> fill) {
  items_.push_back(Item{std::move(fill), {}, {}});
  // Without this Move, a lineTo() right after beginFill() would start the outline at its own end
  // point instead of at the pen.
  if (items_.back().fill) items_.back().path.push_back(PathOp{PathOp::Move, 0, 0, 0, 0, pen_.x, pen_.y});
  if (style_) startLineRun();
}

void Graphics::startLineRun() {
  if (items_.empty()) return startItem(std::nullopt);  // which starts the run
  Item& item = items_.back();
  // A run that got nothing but its opening Move is dropped, so setting several styles in a row
  // leaves only the last.
  if (!item.lines.empty() && item.lines.back().path.size() <= 1) item.lines.pop_back();
  item.lines.push_back(LineRun{style_->thickness, style_->rgb, style_->alpha, {}});
  item.lines.back().path.push_back(PathOp{PathOp::Move, 0, 0, 0, 0, pen_.x, pen_.y});
}

void Graphics::append(const PathOp& op) {
  Item& item = current();
  if (item.fill) item.path.push_back(op);
  if (style_) {
    if (item.lines.empty()) startLineRun();
    item.lines.back().path.push_back(op);
  }
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
  Fill fill;
  fill.rgb = rgb & 0xFFFFFF;
  fill.alpha = alpha;
  startItem(fill);
}

void Graphics::beginBitmapFill(const BitmapData& bitmap, const Matrix& matrix, bool repeat, bool smooth) {
  Fill fill;
  fill.pixels = bitmap.pixels();
  fill.matrix = matrix;
  fill.repeat = repeat;
  fill.smooth = smooth;
  startItem(fill);
}

void Graphics::endFill() {
  // Later lines need an item above the closed fill; with no fill open, the last item serves on.
  if (!items_.empty() && items_.back().fill) startItem(std::nullopt);
}

void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha) {
  // Written as a negation so that NaN ends lines too; 0 passes and gives a hairline.
  if (!(thickness >= 0)) return lineStyle();
  style_ = LineRun{thickness, rgb & 0xFFFFFF, alpha, {}};
  startLineRun();
}

void Graphics::lineStyle() { style_.reset(); }

void Graphics::moveTo(double x, double y) {
  pen_ = {x, y};
  append(PathOp{PathOp::Move, 0, 0, 0, 0, x, y});
}

void Graphics::lineTo(double x, double y) {
  pen_ = {x, y};
  append(PathOp{PathOp::Line, 0, 0, 0, 0, x, y});
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
  // The quadratic as a cubic: control points two thirds of the way to the quadratic's.
  double x1 = pen_.x + 2.0 / 3.0 * (controlX - pen_.x), y1 = pen_.y + 2.0 / 3.0 * (controlY - pen_.y);
  // With the pen at (0, 0), control (30, 30) and anchor (60, 0), the cubic's control points are
  // (20, 20) and (40, 20). The pen may move only after the first of them is worked out, since that
  // one is measured from its old place.
  double x2 = anchorX + 2.0 / 3.0 * (controlX - anchorX), y2 = anchorY + 2.0 / 3.0 * (controlY - anchorY);
  pen_ = {anchorX, anchorY};
  append(PathOp{PathOp::Curve, x1, y1, x2, y2, anchorX, anchorY});
}

void Graphics::drawRect(double x, double y, double width, double height) {
  moveTo(x, y);
  lineTo(x + width, y);
  lineTo(x + width, y + height);
  lineTo(x, y + height);
  append(PathOp{PathOp::Close});
  // Close takes Cairo back to the first corner but leaves pen_ alone, so pen_ is set to match.
  pen_ = {x, y};
}

void Graphics::drawCircle(double x, double y, double r) {
  // For r = 100 the control points lie about 55.23 along the tangents from the quarter points. The
  // curves bypass curveTo(), which takes a quadratic, so the pen is set once at the end.
  double k = r * kCircleKappa;
  moveTo(x + r, y);
  append(PathOp{PathOp::Curve, x + r, y + k, x + k, y + r, x, y + r});
  append(PathOp{PathOp::Curve, x - k, y + r, x - r, y + k, x - r, y});
  append(PathOp{PathOp::Curve, x - r, y - k, x - k, y - r, x, y - r});
  append(PathOp{PathOp::Curve, x + k, y - r, x + r, y - k, x + r, y});
  append(PathOp{PathOp::Close});
  pen_ = {x + r, y};
}

bool Graphics::empty() const noexcept {
  for (const Item& item : items_) {
    if (item.fill && item.path.size() > 1) return false;
    for (const LineRun& run : item.lines)
      if (run.path.size() > 1) return false;
  }
  return true;
}

void Graphics::tracePath(cairo_t* cr, const std::vector<PathOp>& path) {
  cairo_new_path(cr);
  for (const PathOp& op : path) {
    switch (op.kind) {
      case PathOp::Move:
        cairo_move_to(cr, op.x, op.y);
        break;
      case PathOp::Line:
        cairo_line_to(cr, op.x, op.y);
        break;
      case PathOp::Curve:
        cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x, op.y);
        break;
      case PathOp::Close:
        cairo_close_path(cr);
        break;
    }
  }
}

void Graphics::paintFill(cairo_t* cr, const Fill& fill, double alpha) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  if (!fill.pixels) {
    setSource(cr, fill.rgb, fill.alpha * alpha);
    cairo_fill(cr);
    return;
  }
  // Cairo wants the map from shape to bitmap, the inverse of the fill's matrix: at scale 2, shape
  // x 10 reads bitmap x 5. A matrix that flattens the bitmap, such as scale 0, has no inverse, and
  // the fill draws nothing.
  cairo_matrix_t toPattern = toCairo(fill.matrix);
  if (fill.pixels->disposed() || cairo_matrix_invert(&toPattern) != CAIRO_STATUS_SUCCESS) {
    cairo_new_path(cr);
    return;
  }
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(fill.pixels->surface());
  cairo_pattern_set_matrix(pattern, &toPattern);
  cairo_pattern_set_extend(pattern, fill.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, fill.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_set_source(cr, pattern);
  if (alpha >= 1) {
    cairo_fill(cr);
  } else {
    // cairo_fill() takes no alpha, so the path becomes a clip and the bitmap is painted through
    // it; the restore lifts the clip again.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  }
  cairo_pattern_destroy(pattern);
}

void Graphics::render(RenderContext& context) const {
  cairo_t* cr = context.cr;
  cairo_save(cr);
  for (const Item& item : items_) {
    if (item.fill && item.path.size() > 1) {
      tracePath(cr, item.path);
      paintFill(cr, *item.fill, context.alpha);
    }
    for (const LineRun& run : item.lines) {
      if (run.path.size() <= 1) continue;
      tracePath(cr, run.path);
      setSource(cr, run.rgb, run.alpha * context.alpha);
      if (run.thickness > 0) {
        setLineShape(cr, run.thickness);
        cairo_stroke(cr);
      } else {
        // A hairline: one picture pixel wide whatever the scale. The traced path is kept in
        // picture coordinates, so the width is set without the transform.
        cairo_save(cr);
        cairo_identity_matrix(cr);
        setLineShape(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
      }
    }
  }
  cairo_restore(cr);
}

std::optional<Rectangle> Graphics::bounds(bool withStrokes) const {
  cairo_t* cr = measuringContext();
  std::optional<Rectangle> out;
  double x1, y1, x2, y2;
  for (const Item& item : items_) {
    if (item.fill && item.path.size() > 1) {
      tracePath(cr, item.path);
      cairo_path_extents(cr, &x1, &y1, &x2, &y2);
      join(out, x1, y1, x2, y2);
    }
    for (const LineRun& run : item.lines) {
      if (run.path.size() <= 1) continue;
      tracePath(cr, run.path);
      // A hairline is one picture pixel wide, and the picture's scale is not known here, so only
      // its path counts.
      if (withStrokes && run.thickness > 0) {
        setLineShape(cr, run.thickness);
        cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
      } else {
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
      }
      join(out, x1, y1, x2, y2);
    }
  }
  cairo_new_path(cr);
  return out;
}

bool Graphics::hitTest(Point local) const {
  cairo_t* cr = measuringContext();
  bool hit = false;
  for (const Item& item : items_) {
    // The same even-odd rule as in painting, so the hole made by an inner outline lets the point
    // through. Alpha is not looked at: a fill with alpha 0 still takes the hit.
    if (!hit && item.fill && item.path.size() > 1) {
      tracePath(cr, item.path);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      hit = cairo_in_fill(cr, local.x, local.y);
    }
    for (const LineRun& run : item.lines) {
      if (hit || run.path.size() <= 1) continue;
      tracePath(cr, run.path);
      // Lines thinner than 1 are tested as if 1 wide, so a hairline is hit within half a unit of
      // its path.
      setLineShape(cr, std::max(run.thickness, 1.0));
      hit = cairo_in_stroke(cr, local.x, local.y);
    }
  }
  cairo_new_path(cr);
  return hit;
}

}  // namespace rt
