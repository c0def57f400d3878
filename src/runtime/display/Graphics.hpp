#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/RenderContext.hpp"
#include "runtime/geom/Matrix.hpp"
#include "runtime/geom/Point.hpp"
#include "runtime/geom/Rectangle.hpp"

namespace rt {

class BitmapData;
namespace detail {
class BitmapPixels;
}

// The vector drawing of a Shape or a Sprite: a list of fills and lines, drawn in order.
// Each fill (from beginFill or beginBitmapFill to endFill or the next fill) fills all its
// outlines together by the even-odd rule, closing each one; lines drawn while it is open are
// stroked on top of it. The pen starts at (0, 0).
class Graphics {
 public:
  Graphics();
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  void clear();
  // A solid fill; `rgb` is 0xRRGGBB.
  void beginFill(std::uint32_t rgb, double alpha = 1);
  // A fill with the bitmap under `matrix` (bitmap pixels to shape coordinates). Without
  // `repeat` the edge pixels extend beyond the bitmap; `smooth` filters the pixels
  // bilinearly, else the nearest pixel is taken. The fill keeps the bitmap's pixels, so it
  // shows later changes and draws nothing once the bitmap is disposed.
  void beginBitmapFill(const BitmapData& bitmap, const Matrix& matrix = {}, bool repeat = true,
                       bool smooth = false);
  void endFill();
  // A line style for the lines that follow; a thickness that is NaN or negative ends lines.
  // Lines have round caps and joins and scale with the shape.
  void lineStyle(double thickness, std::uint32_t rgb = 0, double alpha = 1);
  void lineStyle();

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  // A quadratic curve through the control point.
  void curveTo(double controlX, double controlY, double anchorX, double anchorY);
  void drawRect(double x, double y, double width, double height);
  void drawCircle(double x, double y, double radius);

  bool empty() const noexcept;

  // For the display objects that hold a drawing.
  void render(RenderContext& context) const;
  std::optional<Rectangle> bounds(bool withStrokes) const;
  bool hitTest(Point local) const;

 private:
  struct PathOp {
    enum Kind { Move, Line, Curve, Close } kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
  };
  struct LineRun {
    double thickness;
    std::uint32_t rgb;
    double alpha;
    std::vector<PathOp> path;
  };
  struct Fill {
    std::uint32_t rgb = 0;
    double alpha = 1;
    std::shared_ptr<detail::BitmapPixels> pixels;  // a bitmap fill when set
    Matrix matrix;
    bool repeat = true;
    bool smooth = false;
  };
  struct Item {
    std::optional<Fill> fill;
    std::vector<PathOp> path;  // the fill's outlines
    std::vector<LineRun> lines;
  };

  Item& current();
  void startItem(std::optional<Fill> fill);
  void startLineRun();
  void append(const PathOp& op);
  static void tracePath(cairo_t* cr, const std::vector<PathOp>& path);
  static void paintFill(cairo_t* cr, const Fill& fill, double alpha);

  std::vector<Item> items_;
  std::optional<LineRun> style_;  // the line style in force (its path unused)
  Point pen_;
};

}  // namespace rt
