#include "kovra/platform/textures/KP_MaxRects.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "kovra/platform/errors/KP_Error.hpp"

namespace {

constexpr std::int64_t kWorst = std::numeric_limits<std::int64_t>::max();

std::int64_t area(std::int64_t width, std::int64_t height) noexcept { return width * height; }

// A hole: far beyond any bin (so it overlaps and touches nothing) and of width and height -1 (so
// nothing fits in it, even turned).
constexpr int kHoleCorner = std::numeric_limits<int>::max();
constexpr int kHoleSide = -1;

// Eight lanes of ints (two vector registers where the processor has no AVX2).
using Lanes = int __attribute__((vector_size(32)));
constexpr std::size_t kLanes = sizeof(Lanes) / sizeof(int);

// Through a reference: a function returning Lanes would have a different ABI with and without AVX.
void load(Lanes& lanes, const int* from) noexcept { std::memcpy(&lanes, from, sizeof lanes); }

// Short-side fit packs the two leftovers into one key, so that the best candidate is a plain
// minimum: smaller short side, then smaller long side, then (kept per lane and across lanes) the
// earlier slot. The key holds for bins up to kLargestKeyedBin on either side.
constexpr int kLargestKeyedBin = 1 << 14;
constexpr int kNoKey = std::numeric_limits<int>::max();

// The slot of the best candidate among `padded` slots (whole blocks), or `padded` when none fits.
__attribute__((target_clones("avx2", "default"))) std::size_t bestShortSideSlot(const int* widths,
                                                                                 const int* heights,
                                                                                 std::size_t padded, int width,
                                                                                 int height) noexcept {
  const Lanes none = Lanes{} + kNoKey;
  Lanes bestKey = none, bestSlot{}, slot{0, 1, 2, 3, 4, 5, 6, 7}, freeWidth, freeHeight;
  for (std::size_t i = 0; i < padded; i += kLanes) {
    load(freeWidth, widths + i);
    load(freeHeight, heights + i);
    const Lanes leftH = freeWidth - width, leftV = freeHeight - height;
    const Lanes shortSide = leftH < leftV ? leftH : leftV, longSide = leftH < leftV ? leftV : leftH;
    const Lanes key = (leftH | leftV) < 0 ? none : (shortSide << 16) | longSide;
    const Lanes better = key < bestKey;
    bestKey = better ? key : bestKey;
    bestSlot = better ? slot : bestSlot;
    slot += static_cast<int>(kLanes);
  }
  int best = kNoKey;
  std::size_t at = padded;
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    const auto laneSlot = static_cast<std::size_t>(bestSlot[lane]);
    if (bestKey[lane] < best || (bestKey[lane] == best && best != kNoKey && laneSlot < at)) {
      best = bestKey[lane];
      at = laneSlot;
    }
  }
  return at;
}

// Flags of classify(): the free rectangle overlaps the placed one, or lies against one of its
// edges (bit 1 + side) sharing part of that edge's span.
constexpr unsigned char kOverlaps = 1;

__attribute__((target_clones("avx2", "default"))) void classify(const int* xs, const int* ys, const int* widths,
                                                                const int* heights, std::size_t padded,
                                                                int left, int top, int right, int bottom,
                                                                int* flags) noexcept {
  Lanes x, y, xEnd, yEnd;
  for (std::size_t i = 0; i < padded; i += kLanes) {
    load(x, xs + i);
    load(y, ys + i);
    load(xEnd, widths + i);
    load(yEnd, heights + i);
    xEnd += x;
    yEnd += y;
    const Lanes acrossX = (x < right) & (xEnd > left), acrossY = (y < bottom) & (yEnd > top);
    const Lanes lane = (acrossX & acrossY & 1) | ((yEnd == top) & acrossX & 2) | ((y == bottom) & acrossX & 4) |
                       ((xEnd == left) & acrossY & 8) | ((x == right) & acrossY & 16);
    std::memcpy(flags + i, &lane, sizeof lane);
  }
}

}  // namespace

KP_MaxRects::KP_MaxRects(int width, int height, bool rotations) {
  if (!count(width) || !count(height)) throw KP_Error("Must be 2,4,8,16,32,...512,1024,...");
  m_binWidth = width;
  m_binHeight = height;
  m_allowRotations = rotations;
  m_free.push({0, 0, width, height});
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
  m_free.clear();
}

const std::vector<KP_MaxRects::Rect>& KP_MaxRects::freeRectangles() const {
  m_freeView.clear();
  for (std::size_t i = 0; i < m_free.slots(); ++i)
    if (!m_free.isHole(i)) m_freeView.push_back(m_free.at(i));
  return m_freeView;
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
  // Holes are skipped by the fit tests.
  for (std::size_t i = 0; i < m_free.slots(); ++i) {
    const Rect freeRect = m_free.at(i);
    consider(freeRect, width, height);
    if (m_allowRotations) consider(freeRect, height, width);
  }
  return best;
}

std::optional<KP_MaxRects::Rect> KP_MaxRects::findRectForBestShortSideFit(int width, int height) const {
  // The atlas's case, on vector lanes.
  if (!m_allowRotations && m_binWidth <= kLargestKeyedBin && m_binHeight <= kLargestKeyedBin) {
    const std::size_t slot =
        bestShortSideSlot(m_free.widths(), m_free.heights(), m_free.paddedSlots(), width, height);
    if (slot == m_free.paddedSlots()) return std::nullopt;
    const Rect freeRect = m_free.at(slot);
    return Rect{freeRect.x, freeRect.y, width, height};
  }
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

// One pass over the free list finds the rectangles the node overlaps, which leave their slots
// for their pieces at the end of the list, and the ones lying against its edges, the only kept
// ones that can hold a piece (see pruneFreeList).
void KP_MaxRects::placeRectangle(const Rect& node) {
  const std::size_t padded = m_free.paddedSlots();
  m_flags.resize(padded);
  classify(m_free.xs(), m_free.ys(), m_free.widths(), m_free.heights(), padded, node.x, node.y, node.right(),
           node.bottom(), m_flags.data());
  m_pieces.clear();
  for (auto& against : m_against) against.clear();
  // Two slots' flags to a word; most are zero.
  static_assert(FreeList::kLanes == kLanes && kLanes % 2 == 0);
  for (std::size_t word = 0; word < padded; word += 2) {
    std::uint64_t flags;
    std::memcpy(&flags, m_flags.data() + word, sizeof flags);
    while (flags != 0) {
      const int shift = std::countr_zero(flags) & ~31;
      const auto lane = static_cast<unsigned>(flags >> shift);
      flags &= ~(std::uint64_t{0xFFFFFFFF} << shift);
      const std::size_t i = word + static_cast<std::size_t>(shift / 32);
      const Rect freeRect = m_free.at(i);
      if (lane & kOverlaps) {
        splitFreeNode(freeRect, node, m_pieces);
        m_free.drop(i);
      } else {
        for (int side = ABOVE; side < SIDES; ++side)
          if (lane & (2u << side)) m_against[side].push_back(freeRect);
      }
    }
  }
  pruneFreeList();
  m_free.closeHolesIfMany();
  m_usedRectangles.push_back(node);
}

void KP_MaxRects::splitFreeNode(const Rect& freeNode, const Rect& usedNode, std::vector<Piece>& pieces) {
  if (usedNode.y > freeNode.y && usedNode.y < freeNode.bottom())
    pieces.push_back({{freeNode.x, freeNode.y, freeNode.width, usedNode.y - freeNode.y}, ABOVE, false});
  if (usedNode.bottom() < freeNode.bottom())
    pieces.push_back(
        {{freeNode.x, usedNode.bottom(), freeNode.width, freeNode.bottom() - usedNode.bottom()}, BELOW, false});
  if (usedNode.x > freeNode.x && usedNode.x < freeNode.right())
    pieces.push_back({{freeNode.x, freeNode.y, usedNode.x - freeNode.x, freeNode.height}, LEFT, false});
  if (usedNode.right() < freeNode.right())
    pieces.push_back(
        {{usedNode.right(), freeNode.y, freeNode.right() - usedNode.right(), freeNode.height}, RIGHT, false});
}

// Drops every free rectangle that lies inside another, of two equal ones the earlier, and
// appends the pieces that stay, in the order made. The kept rectangles came through the last
// prune, so none lies inside another of them, nor inside a piece (a piece is part of a
// rectangle that was free before): only pieces go. A piece shares one edge line of the placed
// rectangle and the span of that edge with it, so whatever holds it without overlapping the
// placed rectangle lies against the same edge: a piece of the same side or a kept rectangle in
// m_against of that side.
void KP_MaxRects::pruneFreeList() {
  for (auto& pieces : m_sidePieces) pieces.clear();
  for (std::size_t i = 0; i < m_pieces.size(); ++i)
    m_sidePieces[m_pieces[i].side].push_back(static_cast<std::uint32_t>(i));
  for (int side = ABOVE; side < SIDES; ++side) {
    const std::vector<std::uint32_t>& ofSide = m_sidePieces[side];
    for (std::uint32_t i : ofSide) {
      Piece& piece = m_pieces[i];
      for (const Rect& kept : m_against[side])
        if (isContainedIn(piece.rect, kept)) piece.dropped = true;
      for (std::uint32_t j : ofSide)
        if (j != i && isContainedIn(piece.rect, m_pieces[j].rect) && (j > i || piece.rect != m_pieces[j].rect))
          piece.dropped = true;
    }
  }
  for (const Piece& piece : m_pieces)
    if (!piece.dropped) m_free.push(piece.rect);
}

bool KP_MaxRects::isContainedIn(const Rect& a, const Rect& b) noexcept {
  return a.x >= b.x && a.y >= b.y && a.right() <= b.right() && a.bottom() <= b.bottom();
}

bool KP_MaxRects::FreeList::isHole(std::size_t i) const noexcept { return m_widths[i] == kHoleSide; }

void KP_MaxRects::FreeList::push(const Rect& r) {
  if (m_slots == m_xs.size()) grow(std::max<std::size_t>(2 * m_slots, 4 * kLanes));
  m_xs[m_slots] = r.x;
  m_ys[m_slots] = r.y;
  m_widths[m_slots] = r.width;
  m_heights[m_slots] = r.height;
  ++m_slots;
}

void KP_MaxRects::FreeList::drop(std::size_t i) noexcept {
  m_xs[i] = kHoleCorner;
  m_ys[i] = kHoleCorner;
  m_widths[i] = kHoleSide;
  m_heights[i] = kHoleSide;
  ++m_holes;
}

void KP_MaxRects::FreeList::closeHolesIfMany() {
  if (m_holes * 3 <= m_slots) return;
  std::size_t next = 0;
  for (std::size_t i = 0; i < m_slots; ++i)
    if (!isHole(i)) {
      m_xs[next] = m_xs[i];
      m_ys[next] = m_ys[i];
      m_widths[next] = m_widths[i];
      m_heights[next] = m_heights[i];
      ++next;
    }
  for (std::size_t i = next; i < m_slots; ++i) drop(i);
  m_slots = next;
  m_holes = 0;
}

void KP_MaxRects::FreeList::grow(std::size_t size) {
  for (std::vector<int>* corner : {&m_xs, &m_ys}) corner->resize(size, kHoleCorner);
  for (std::vector<int>* side : {&m_widths, &m_heights}) side->resize(size, kHoleSide);
}

void KP_MaxRects::FreeList::clear() noexcept {
  m_xs.clear();
  m_ys.clear();
  m_widths.clear();
  m_heights.clear();
  m_slots = 0;
  m_holes = 0;
}
