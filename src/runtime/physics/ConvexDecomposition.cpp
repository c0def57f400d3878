#include "runtime/physics/ConvexDecomposition.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/physics/MadeBefore.hpp"
#include "runtime/physics/UprightRectangle.hpp"

namespace rt::physics {
namespace {

struct Edge {
  Vec2 top;  // the end with the smaller y
  Vec2 bottom;

  double xAt(double y) const {
    if (y == top.y) return top.x;
    if (y == bottom.y) return bottom.x;
    return top.x + (y - top.y) * (bottom.x - top.x) / (bottom.y - top.y);
  }
};

struct Crossing {
  double top;
  double bottom;
  double middle;
};

// A few points kept in place: a piece's side has at most four while it is stacked, so pieces
// move and copy without touching the heap.
template <std::size_t Capacity>
class Points {
 public:
  Points() = default;
  Points(std::initializer_list<Vec2> points) {
    for (const Vec2& p : points) push_back(p);
  }
  void push_back(Vec2 p) {
    if (size_ == Capacity) throw rt::Error("convex decomposition: a piece has too many corners");
    points_[size_++] = p;
  }
  void pop_back() noexcept { --size_; }
  void erase(std::size_t index) noexcept {
    std::copy(points_.begin() + static_cast<std::ptrdiff_t>(index) + 1,
              points_.begin() + static_cast<std::ptrdiff_t>(size_),
              points_.begin() + static_cast<std::ptrdiff_t>(index));
    --size_;
  }
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  const Vec2& operator[](std::size_t i) const noexcept { return points_[i]; }
  const Vec2& front() const noexcept { return points_[0]; }
  const Vec2& back() const noexcept { return points_[size_ - 1]; }
  const Vec2* begin() const noexcept { return points_.data(); }
  const Vec2* end() const noexcept { return points_.data() + size_; }

 private:
  std::array<Vec2, Capacity> points_{};
  std::size_t size_ = 0;
};

using Side = Points<8>;
using Corners = Points<16>;

// A convex piece with horizontal top and bottom: its left and right sides, top to bottom.
struct Piece {
  Side left;
  Side right;

  double bottomY() const { return left.back().y; }
};

void dropStraightCorners(Side& chain) {
  for (std::size_t i = 1; i + 1 < chain.size();) {
    if (cross(chain[i] - chain[i - 1], chain[i + 1] - chain[i]) == 0) {
      chain.erase(i);
    } else {
      ++i;
    }
  }
}

// Clockwise on screen: along the top, down the right side, back along the bottom, up the left.
Corners outlineOf(const Piece& piece) {
  Corners corners;
  const auto add = [&](Vec2 p) {
    if (corners.empty() || corners.back() != p) corners.push_back(p);
  };
  for (const Vec2& p : piece.right) add(p);
  for (std::size_t i = piece.left.size(); i-- > 0;) add(piece.left[i]);
  if (corners.size() > 1 && corners.front() == corners.back()) corners.pop_back();
  return corners;
}

bool convexWithFourCorners(const Corners& corners) {
  if (corners.size() < 3 || corners.size() > 4) return false;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec2 a = corners[i];
    const Vec2 b = corners[(i + 1) % corners.size()];
    const Vec2 c = corners[(i + 2) % corners.size()];
    if (!(cross(b - a, c - b) > 0)) return false;
  }
  return true;
}

// The piece stacked on `lower`, or nothing when the result has more than four corners or is
// not convex.
bool stack(Piece& upper, const Piece& lower) {
  Piece merged = upper;
  merged.left.push_back(lower.left.back());
  merged.right.push_back(lower.right.back());
  dropStraightCorners(merged.left);
  dropStraightCorners(merged.right);
  if (!convexWithFourCorners(outlineOf(merged))) return false;
  upper = merged;
  return true;
}

struct Scratch {
  std::vector<Edge> edges;
  std::vector<double> heights;
  std::vector<Piece> done;
  std::vector<Piece> open;
  std::vector<Piece> next;
  std::vector<Crossing> crossings;

  void clear() noexcept {
    edges.clear();
    heights.clear();
    done.clear();
    open.clear();
    next.clear();
    crossings.clear();
  }
};

bool negativeZero(double value) { return value == 0 && std::signbit(value); }

// An upright rectangle, the most common outline of a tile map, is its own piece: the sweep
// below would give it as its top right, bottom right, bottom left and top left corners. Taken
// only for four distinct finite corners joined by upright and level sides, and without -0, so
// the corners come out bit for bit as the sweep gives them.
// The sweep itself, into `pieces` (empty).
void cut(std::span<const Vec2> outline, std::vector<std::vector<Vec2>>& pieces);

bool addUprightRectangle(std::span<const Vec2> outline, std::vector<std::vector<Vec2>>& pieces) {
  if (outline.size() != 4) return false;
  for (const Vec2& p : outline)
    if (!p.finite() || negativeZero(p.x) || negativeZero(p.y)) return false;
  const std::optional<detail::UprightBox> box = detail::uprightRectangle(outline);
  if (!box) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vec2 a = outline[i];
    const Vec2 b = outline[(i + 1) % 4];
    if ((a.x != b.x) == (a.y != b.y)) return false;  // a diagonal: the corners are not in ring order
  }
  pieces.push_back(
      {{box->right, box->top}, {box->right, box->bottom}, {box->left, box->bottom}, {box->left, box->top}});
  return true;
}

}  // namespace

std::vector<std::vector<Vec2>> decomposeConvex(std::span<const Vec2> outline) {
  std::vector<std::vector<Vec2>> pieces;
  decomposeConvex(outline, pieces);
  return pieces;
}

void decomposeConvex(std::span<const Vec2> outline, std::vector<std::vector<Vec2>>& pieces) {
  pieces.clear();
  if (outline.size() < 3) {
    throw rt::Error("convex decomposition needs at least 3 points, got " +
                    rt::numberToText(static_cast<double>(outline.size())));
  }
  if (addUprightRectangle(outline, pieces)) return;
  // A level cuts the same few outlines over and over, each in its own body's coordinates.
  using Pieces = std::vector<std::vector<Vec2>>;
  thread_local detail::MadeBefore<std::vector<Vec2>, Pieces, 8> cutBefore;
  if (const Pieces* known = cutBefore.find(outline)) {
    pieces = *known;
    return;
  }
  cut(outline, pieces);
  cutBefore.keep(std::vector<Vec2>(outline.begin(), outline.end()), pieces);
}

namespace {

void cut(std::span<const Vec2> outline, std::vector<std::vector<Vec2>>& pieces) {
  // Working lists kept from call to call: a level decomposes many outlines one after another.
  thread_local Scratch scratch;
  scratch.clear();
  std::vector<Edge>& edges = scratch.edges;
  std::vector<double>& heights = scratch.heights;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i];
    const Vec2 b = outline[(i + 1) % outline.size()];
    if (!a.finite()) throw rt::Error("convex decomposition needs finite points");
    heights.push_back(a.y);
    if (a.y == b.y) continue;  // horizontal edges bound strips but cross none
    edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
  }
  std::sort(heights.begin(), heights.end());
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());

  std::vector<Piece>& done = scratch.done;
  std::vector<Piece>& open = scratch.open;
  std::vector<Piece>& next = scratch.next;
  std::vector<Crossing>& crossings = scratch.crossings;
  for (std::size_t k = 0; k + 1 < heights.size(); ++k) {
    const double y0 = heights[k];
    const double y1 = heights[k + 1];
    crossings.clear();
    for (const Edge& e : edges) {
      if (e.top.y <= y0 && e.bottom.y >= y1) {
        const double top = e.xAt(y0);
        const double bottom = e.xAt(y1);
        crossings.push_back({top, bottom, (top + bottom) / 2});
      }
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) {
      if (a.middle != b.middle) return a.middle < b.middle;
      return a.top < b.top;
    });
    next.clear();
    // Inside lies between the first and second crossing, the third and fourth, and so on.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const Crossing& l = crossings[i];
      const Crossing& r = crossings[i + 1];
      const double topRight = std::max(r.top, l.top);
      const double bottomRight = std::max(r.bottom, l.bottom);
      if (topRight == l.top && bottomRight == l.bottom) continue;  // a seam: no width
      Piece strip{{{l.top, y0}, {l.bottom, y1}}, {{topRight, y0}, {bottomRight, y1}}};
      const auto above = std::find_if(open.begin(), open.end(), [&](const Piece& p) {
        return p.bottomY() == y0 && p.left.back().x == l.top && p.right.back().x == topRight;
      });
      if (above != open.end() && stack(*above, strip)) {
        next.push_back(std::move(*above));
        open.erase(above);
      } else {
        next.push_back(std::move(strip));
      }
    }
    for (Piece& p : open) done.push_back(std::move(p));
    open.swap(next);
  }
  for (Piece& p : open) done.push_back(std::move(p));

  std::sort(done.begin(), done.end(), [](const Piece& a, const Piece& b) {
    if (a.left.front().y != b.left.front().y) return a.left.front().y < b.left.front().y;
    return a.left.front().x < b.left.front().x;
  });
  pieces.reserve(done.size());
  for (const Piece& p : done) {
    const Corners corners = outlineOf(p);
    if (corners.size() >= 3) pieces.emplace_back(corners.begin(), corners.end());
  }
}

}  // namespace

}  // namespace rt::physics
