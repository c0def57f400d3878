#include "kovra/platform/textures/KP_MaxRects.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "kovra/platform/errors/KP_Error.hpp"

namespace {

constexpr std::int64_t kWorst = std::numeric_limits<std::int64_t>::max();

std::int64_t area(std::int64_t width, std::int64_t height) noexcept { return width * height; }

}  // namespace

KP_MaxRects::KP_MaxRects(int width, int height, bool rotations) {
  if (!count(width) || !count(height)) throw KP_Error("Must be 2,4,8,16,32,...512,1024,...");
  m_binWidth = width;
  m_binHeight = height;
  m_allowRotations = rotations;
  m_freeRectangles.push_back({0, 0, width, height});
}

bool KP_MaxRects::count(int size) noexcept {
  if (size <= 0) return false;
  double rest = size;
  while (rest >= 2) rest /= 2;
  return rest == std::floor(rest);
}

KP_MaxRects::Rect KP_MaxRects::insert(int width, int height, int method) {
  if (width < 0 || height < 0)
    throw KP_Error("KP_MaxRects.insert: width and height must not be negative, got " + std::to_string(width) +
                   " x " + std::to_string(height));
  std::optional<Rect> found;
  switch (method) {
    case SHORT_SIDE_FIT:
      found = findRectForBestShortSideFit(width, height);
      break;
    case LONG_SIDE_FIT:
      found = findRectForBestLongSideFit(width, height);
      break;
    case AREA_FIT:
      found = findRectForBestAreaFit(width, height);
      break;
    case BOTTOM_LEFT_RULE:
      found = findRectForBottomLeft(width, height);
      break;
    case CONTACT_POINT_RULE:
      found = findRectForContactPoint(width, height);
      break;
    default:
      return {};
  }
  if (!found) return {};
  placeRectangle(*found);
  return m_usedRectangles.back();
}

void KP_MaxRects::destroy() noexcept {
  m_usedRectangles.clear();
  m_freeRectangles.clear();
}

// Visits the free rectangles in list order, the upright candidate before the turned one; a
// candidate wins only when strictly better, so the earliest of equals stays.
template <typename ScoreOf>
std::optional<KP_MaxRects::Rect> KP_MaxRects::search(int width, int height, ScoreOf scoreOf) const {
  std::optional<Rect> best;
  Score bestScore{kWorst, kWorst};
  auto consider = [&](const Rect& freeRect, int w, int h) {
    if (freeRect.width < w || freeRect.height < h) return;
    const Rect candidate{freeRect.x, freeRect.y, w, h};
    const Score score = scoreOf(freeRect, candidate);
    if (score.primary < bestScore.primary ||
        (score.primary == bestScore.primary && score.secondary < bestScore.secondary)) {
      bestScore = score;
      best = candidate;
    }
  };
  for (const Rect& freeRect : m_freeRectangles) {
    consider(freeRect, width, height);
    if (m_allowRotations) consider(freeRect, height, width);
  }
  return best;
}

std::optional<KP_MaxRects::Rect> KP_MaxRects::findRectForBestShortSideFit(int width, int height) const {
  return search(width, height, [](const Rect& f, const Rect& c) {
    const int leftH = f.width - c.width, leftV = f.height - c.height;
    return Score{std::min(leftH, leftV), std::max(leftH, leftV)};
  });
}

std::optional<KP_MaxRects::Rect> KP_MaxRects::findRectForBestLongSideFit(int width, int height) const {
  return search(width, height, [](const Rect& f, const Rect& c) {
    const int leftH = f.width - c.width, leftV = f.height - c.height;
    return Score{std::max(leftH, leftV), std::min(leftH, leftV)};
  });
}

std::optional<KP_MaxRects::Rect> KP_MaxRects::findRectForBestAreaFit(int width, int height) const {
  return search(width, height, [](const Rect& f, const Rect& c) {
    const int leftH = f.width - c.width, leftV = f.height - c.height;
    return Score{area(f.width, f.height) - area(c.width, c.height), std::min(leftH, leftV)};
  });
}

std::optional<KP_MaxRects::Rect> KP_MaxRects::findRectForBottomLeft(int width, int height) const {
  return search(width, height, [](const Rect& f, const Rect& c) {
    return Score{static_cast<std::int64_t>(f.y) + c.height, f.x};
  });
}

std::optional<KP_MaxRects::Rect> KP_MaxRects::findRectForContactPoint(int width, int height) const {
  // Larger contact is better; as a cost it is negated, and every first candidate beats the start.
  return search(width, height, [this](const Rect&, const Rect& c) {
    return Score{-contactPointScoreNode(c.x, c.y, c.width, c.height), 0};
  });
}

std::int64_t KP_MaxRects::contactPointScoreNode(int x, int y, int width, int height) const {
  std::int64_t score = 0;
  if (x == 0 || x + width == m_binWidth) score += height;
  if (y == 0 || y + height == m_binHeight) score += width;
  for (const Rect& used : m_usedRectangles) {
    if (used.x == x + width || used.right() == x)
      score += commonIntervalLength(used.y, used.bottom(), y, y + height);
    if (used.y == y + height || used.bottom() == y)
      score += commonIntervalLength(used.x, used.right(), x, x + width);
  }
  return score;
}

int KP_MaxRects::commonIntervalLength(int i1start, int i1end, int i2start, int i2end) noexcept {
  if (i1end < i2start || i2end < i1start) return 0;
  return std::min(i1end, i2end) - std::max(i1start, i2start);
}

void KP_MaxRects::placeRectangle(const Rect& node) {
  // Overlapped free rectangles leave their slots; their pieces go to the end, in the order made.
  m_pieces.clear();
  m_edges.resize(m_freeRectangles.size());
  std::size_t kept = 0;
  for (const Rect& freeRect : m_freeRectangles)
    if (!splitFreeNode(freeRect, node, m_pieces)) {
      m_edges.set(kept, freeRect);
      m_freeRectangles[kept++] = freeRect;
    }
  m_edges.resize(kept);
  m_freeRectangles.resize(kept);
  m_freeRectangles.insert(m_freeRectangles.end(), m_pieces.begin(), m_pieces.end());
  pruneFreeList(kept);
  m_usedRectangles.push_back(node);
}

bool KP_MaxRects::splitFreeNode(const Rect& freeNode, const Rect& usedNode, std::vector<Rect>& pieces) {
  if (usedNode.x >= freeNode.right() || usedNode.right() <= freeNode.x || usedNode.y >= freeNode.bottom() ||
      usedNode.bottom() <= freeNode.y)
    return false;
  if (usedNode.y > freeNode.y && usedNode.y < freeNode.bottom())
    pieces.push_back({freeNode.x, freeNode.y, freeNode.width, usedNode.y - freeNode.y});
  if (usedNode.bottom() < freeNode.bottom())
    pieces.push_back({freeNode.x, usedNode.bottom(), freeNode.width, freeNode.bottom() - usedNode.bottom()});
  if (usedNode.x > freeNode.x && usedNode.x < freeNode.right())
    pieces.push_back({freeNode.x, freeNode.y, usedNode.x - freeNode.x, freeNode.height});
  if (usedNode.right() < freeNode.right())
    pieces.push_back({usedNode.right(), freeNode.y, freeNode.right() - usedNode.right(), freeNode.height});
  return true;
}

// Removes every free rectangle that lies inside another, comparing each pair i < j in list order:
// i inside j drops i, else j inside i drops j (so of two equal ones the earlier goes).
// The first oldCount rectangles came through the previous prune, so none of them lies inside
// another of them, nor inside a new piece (a piece is part of a rectangle that was free before).
// Only the pieces can go, and comparing just the pairs that hold a piece drops the same ones.
void KP_MaxRects::pruneFreeList(std::size_t oldCount) {
  std::vector<Rect>& list = m_freeRectangles;
  const std::size_t size = list.size();
  // Flags of the pieces only: the kept rectangles all stay.
  m_removed.assign(size - oldCount, 0);
  auto removed = [this, oldCount](std::size_t k) -> unsigned char& { return m_removed[k - oldCount]; };
  for (std::size_t i = oldCount; i < size; ++i) {
    if (removed(i)) continue;
    for (std::size_t j = i + 1; j < size; ++j) {
      if (removed(j)) continue;
      if (isContainedIn(list[i], list[j])) {
        removed(i) = 1;
        break;
      }
      if (isContainedIn(list[j], list[i])) removed(j) = 1;
    }
  }
  // Pieces first, the kept rectangles after, for the survivors only: a piece that a kept one
  // holds would only have dropped pieces that the same kept one holds, so the result is the same.
  std::size_t next = oldCount;
  for (std::size_t k = oldCount; k < size; ++k)
    if (!removed(k) && !m_edges.containsOneHolding(list[k])) list[next++] = list[k];
  list.resize(next);
}

void KP_MaxRects::Edges::resize(std::size_t count) {
  lefts.resize(count);
  tops.resize(count);
  rights.resize(count);
  bottoms.resize(count);
}

namespace {

// isContainedIn against every rectangle of the arrays, a block at a time: the inner loop has no
// exit, so it runs on vector lanes (twice as many where the processor has AVX2); the block size
// bounds the work after a hit.
__attribute__((target_clones("avx2", "default"))) bool anyHolds(const int* lefts, const int* tops,
                                                                const int* rights, const int* bottoms,
                                                                std::size_t count, int left, int top,
                                                                int right, int bottom) noexcept {
  constexpr std::size_t kBlock = 64;
  for (std::size_t start = 0; start < count; start += kBlock) {
    const std::size_t end = std::min(count, start + kBlock);
    int inside = 0;
    for (std::size_t i = start; i < end; ++i)
      inside |=
          int(lefts[i] <= left) & int(tops[i] <= top) & int(rights[i] >= right) & int(bottoms[i] >= bottom);
    if (inside) return true;
  }
  return false;
}

}  // namespace

bool KP_MaxRects::Edges::containsOneHolding(const Rect& piece) const noexcept {
  return anyHolds(lefts.data(), tops.data(), rights.data(), bottoms.data(), lefts.size(), piece.x, piece.y,
                  piece.right(), piece.bottom());
}

bool KP_MaxRects::isContainedIn(const Rect& a, const Rect& b) noexcept {
  // Without short-circuits: the prune runs this in tight loops and branches mispredict.
  return static_cast<bool>(int(a.x >= b.x) & int(a.y >= b.y) & int(a.right() <= b.right()) &
                           int(a.bottom() <= b.bottom()));
}
