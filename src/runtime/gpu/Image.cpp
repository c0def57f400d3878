/*
 * Maps four freely placed corners onto a texture's pixels and hands the resulting triangles to the
 * Painter. draw() gives each corner an output position and a place in the texture's own pixels;
 * when all four places lie in the unit square the shape goes out whole, otherwise each triangle is
 * clipped to the square first. With an active filter the pixels come from the copy kept in
 * filtered_, which has to be released whenever the texture or the filter changes. bounds() and
 * hitTest() read the same corners but never look at the texture.
 */
#include "runtime/gpu/Image.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/gpu/ColorAdjust.hpp"
#include "runtime/gpu/Painter.hpp"
#include "runtime/gpu/TexturePage.hpp"
#include "runtime/lang/Error.hpp"

namespace rt::gpu {
namespace {

// Indices in the order of Image::Corner. The triangles share the diagonal from TopRight to
// BottomLeft; hitTest() splits the shape the same way, so the two must change together.
constexpr int kTriangles[6] = {0, 1, 2, 1, 3, 2};

// A vertex with its position in output pixels and its place in the texture's own pixels
// (0 to 1 across them).
struct ClipVertex {
  double x, y, s, t;
};

// Position and texture place move by the same fraction, so a cut does not shift the picture along
// the edge.
ClipVertex lerp(const ClipVertex& a, const ClipVertex& b, double k) {
  return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.s + (b.s - a.s) * k, a.t + (b.t - a.t) * k};
}

// Cuts a polygon to the side of one edge of the unit square (Sutherland-Hodgman).
template <class Inside, class Cross>
int clipEdge(const ClipVertex* in, int count, ClipVertex* out, Inside inside, Cross cross) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const ClipVertex& a = in[i];
    // The last vertex pairs with the first to close the polygon. With a count of 0 the loop does
    // not run, so nothing is divided by zero.
    const ClipVertex& b = in[(i + 1) % count];
    bool ia = inside(a), ib = inside(b);
    if (ia) out[n++] = a;
    // One end is inside and the other is not, so their coordinates differ and the divisor in cross
    // is not 0. For s running from -0.125 to 1.125, the cut at s = 0 gives k = -0.125 / -1.25 =
    // 0.1.
    if (ia != ib) out[n++] = lerp(a, b, cross(a, b));
  }
  return n;
}

// The passes alternate between poly and tmp, and being four they leave the result in poly, which
// needs room for the added vertices. A pass adds at most one vertex to a convex polygon, so a
// triangle grows to at most 7, within the 16 slots.
int clipToUnitSquare(ClipVertex* poly, int count) {
  ClipVertex tmp[16];
  count = clipEdge(
      poly, count, tmp, [](auto& v) { return v.s >= 0; }, [](auto& a, auto& b) { return a.s / (a.s - b.s); });
  count = clipEdge(
      tmp, count, poly, [](auto& v) { return v.s <= 1; },
      [](auto& a, auto& b) { return (a.s - 1) / (a.s - b.s); });
  count = clipEdge(
      poly, count, tmp, [](auto& v) { return v.t >= 0; }, [](auto& a, auto& b) { return a.t / (a.t - b.t); });
  count = clipEdge(
      tmp, count, poly, [](auto& v) { return v.t <= 1; },
      [](auto& a, auto& b) { return (a.t - 1) / (a.t - b.t); });
  return count;
}

bool inUnitSquare(const ClipVertex& v) { return v.s >= 0 && v.s <= 1 && v.t >= 0 && v.t <= 1; }

double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Mixed signs mean the point is outside. Either winding works, and a point on an edge gives a 0
// and still counts as inside.
bool inTriangle(Point p, Point a, Point b, Point c) {
  double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

}  // namespace

Image::Image(std::shared_ptr<Texture> texture, bool smoothing)
    : texture_(std::move(texture)), smoothing_(smoothing) {
  if (!texture_) throw Error("Image: no texture given");
  readjustSize();
  setPivotX(texture_->pivotX());
  setPivotY(texture_->pivotY());
}

void Image::setTexture(std::shared_ptr<Texture> texture) {
  if (!texture) throw Error("Image: no texture given");
  texture_ = std::move(texture);
  // The copy was made from the previous texture and would keep showing its pixels.
  filtered_.release();
}

void Image::readjustSize() {
  double w = texture_->frameWidth(), h = texture_->frameHeight();
  corners_[TopLeft] = {{0, 0}, {0, 0}};
  corners_[TopRight] = {{w, 0}, {1, 0}};
  corners_[BottomLeft] = {{0, h}, {0, 1}};
  corners_[BottomRight] = {{w, h}, {1, 1}};
}

int Image::checkCorner(int corner) {
  if (corner < 0 || corner > 3)
    throw Error("Image: corner " + std::to_string(corner) + " does not exist (0 to 3)");
  return corner;
}

Point Image::vertexPosition(int corner) const { return corners_[checkCorner(corner)].position; }
void Image::setVertexPosition(int corner, double x, double y) {
  corners_[checkCorner(corner)].position = {x, y};
}
Point Image::texCoords(int corner) const { return corners_[checkCorner(corner)].uv; }
void Image::setTexCoords(int corner, double u, double v) { corners_[checkCorner(corner)].uv = {u, v}; }

Rectangle Image::bounds(const Node* targetSpace) const {
  Matrix m = transformationMatrixTo(targetSpace);
  Point p = m.transformPoint(corners_[0].position);
  // Starting from a real corner, not from 0, keeps the origin out of the rectangle.
  double left = p.x, right = p.x, top = p.y, bottom = p.y;
  for (int i = 1; i < 4; ++i) {
    p = m.transformPoint(corners_[i].position);
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  return Rectangle{left, top, right - left, bottom - top};
}

Node* Image::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  const auto& c = corners_;
  if (inTriangle(local, c[0].position, c[1].position, c[2].position) ||
      inTriangle(local, c[1].position, c[3].position, c[2].position))
    return this;
  return nullptr;
}

void Image::dispose() {
  filtered_.release();
  Node::dispose();
}

void Image::draw(Painter& painter, const DrawState& parent) {
  if (!visible() || alpha() == 0) return;
  std::optional<ColorMatrixFilter> combined;
  DrawState state = childState(parent, combined);

  const Texture& tex = *texture_;
  SDL_Texture* handle = tex.page().handle();
  // Where the texture's own pixels lie on the SDL texture, as fractions of it.
  double u0 = 0, v0 = 0, du = 1, dv = 1;
  // The filtered copy is addressed as a whole, so the 0 to 1 defaults stand; an identity filter
  // skips the copy and draws from the page.
  if (state.filter && !ColorAdjust::isIdentity(*state.filter)) {
    painter.flush();  // the copy is made with the renderer
    handle = filtered_.get(tex, *state.filter);
  } else {
    const Rectangle& r = tex.pixelRegion();
    double pw = tex.page().pixelWidth(), ph = tex.page().pixelHeight();
    u0 = r.x / pw, v0 = r.y / ph, du = r.width / pw, dv = r.height / ph;
  }
  if (!handle) return;

  // Frame coordinates (0 to 1 across the untrimmed frame) to the texture's own pixels.
  double fw = tex.frameWidth(), fh = tex.frameHeight(), w = tex.width(), h = tex.height();
  // A trimmed texture has a frame larger than its pixels. With frame width 100, frame x -10 and
  // width 80, u = 0 becomes -10 / 80 = -0.125 and u = 1 becomes 90 / 80 = 1.125; clipping then
  // leaves the transparent margins undrawn.
  double fx = tex.frame() ? tex.frame()->x : 0, fy = tex.frame() ? tex.frame()->y : 0;
  ClipVertex v[4];
  bool inside = true;
  for (int i = 0; i < 4; ++i) {
    Point p = state.matrix.transformPoint(corners_[i].position);
    v[i] = {p.x, p.y, (corners_[i].uv.x * fw + fx) / w, (corners_[i].uv.y * fh + fy) / h};
    inside = inside && inUnitSquare(v[i]);
  }

  Uint8 a = static_cast<Uint8>(std::lround(state.alpha * 255));
  auto toSdl = [&](const ClipVertex& c) {
    return SDL_Vertex{{static_cast<float>(c.x), static_cast<float>(c.y)},
                      {255, 255, 255, a},
                      {static_cast<float>(u0 + c.s * du), static_cast<float>(v0 + c.t * dv)}};
  };
  if (inside) {
    SDL_Vertex out[4] = {toSdl(v[0]), toSdl(v[1]), toSdl(v[2]), toSdl(v[3])};
    painter.add(handle, smoothing_, out, 4, kTriangles, 6);
    return;
  }
  for (int tri = 0; tri < 2; ++tri) {
    ClipVertex poly[16] = {v[kTriangles[tri * 3]], v[kTriangles[tri * 3 + 1]], v[kTriangles[tri * 3 + 2]]};
    int n = clipToUnitSquare(poly, 3);
    // Nothing with an area is left of this triangle.
    if (n < 3) continue;
    SDL_Vertex out[16];
    int indices[48];
    for (int i = 0; i < n; ++i) out[i] = toSdl(poly[i]);
    // The clipped polygon is convex, so a fan from vertex 0 covers it: 5 vertices give 3 triangles
    // and 9 indices.
    for (int i = 1; i + 1 < n; ++i) {
      indices[(i - 1) * 3] = 0;
      indices[(i - 1) * 3 + 1] = i;
      indices[(i - 1) * 3 + 2] = i + 1;
    }
    painter.add(handle, smoothing_, out, n, indices, (n - 2) * 3);
  }
}

}  // namespace rt::gpu
