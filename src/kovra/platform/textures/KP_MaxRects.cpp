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
template <typename Vector>
void load(Vector& lanes, const int* from) noexcept {
  std::memcpy(&lanes, from, sizeof lanes);
}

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
constexpr int kOverlaps = 1;

using Quad = int __attribute__((vector_size(16)));

// Flags of every slot, and one byte per block of the slots whose flags are not zero.
__attribute__((target_clones("avx2", "default"))) void classify(const int* xs, const int* ys,
                                                                const int* widths, const int* heights,
                                                                std::size_t padded, int left, int top,
                                                                int right, int bottom, int* flags,
                                                                unsigned char* blocks) noexcept {
  const Lanes laneBits{1, 2, 4, 8, 16, 32, 64, 128};
  Lanes x, y, xEnd, yEnd;
  for (std::size_t i = 0; i < padded; i += kLanes) {
    load(x, xs + i);
    load(y, ys + i);
    load(xEnd, widths + i);
    load(yEnd, heights + i);
    xEnd += x;
    yEnd += y;
    const Lanes acrossX = (x < right) & (xEnd > left), acrossY = (y < bottom) & (yEnd > top);
    const Lanes lane = (acrossX & acrossY & kOverlaps) | ((yEnd == top) & acrossX & 2) |
                       ((y == bottom) & acrossX & 4) | ((xEnd == left) & acrossY & 8) |
                       ((x == right) & acrossY & 16);
    std::memcpy(flags + i, &lane, sizeof lane);
    const Lanes set = (lane != 0) & laneBits;
    Quad low, high;
    std::memcpy(&low, &set, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&set) + sizeof low, sizeof high);
    Quad any = low | high;
    any |= __builtin_shufflevector(any, any, 2, 3, 0, 1);
    any |= __builtin_shufflevector(any, any, 1, 0, 3, 2);
    blocks[i / kLanes] = static_cast<unsigned char>(any[0]);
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
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  static_assert(FreeList::kLanes == kLanes && kLanes * kWord == 64);
  m_flags.resize(padded);
  m_blocks.assign((padded / kLanes + kWord - 1) / kWord * kWord, 0);
  classify(m_free.xs(), m_free.ys(), m_free.widths(), m_free.heights(), padded, node.x, node.y, node.right(),
           node.bottom(), m_flags.data(), m_blocks.data());
  m_pieces.clear();
  for (auto& against : m_against) against.clear();
  // A word of block bytes covers 64 slots, a bit for each.
  for (std::size_t word = 0; word < m_blocks.size(); word += kWord) {
    std::uint64_t bits;
    std::memcpy(&bits, m_blocks.data() + word, kWord);
    for (; bits != 0; bits &= bits - 1) {
      const std::size_t i = word * kLanes + static_cast<std::size_t>(std::countr_zero(bits));
      const int flags = m_flags[i];
      const Rect freeRect = m_free.at(i);
      if (flags & kOverlaps) {
        m_pieces.split(freeRect, node);
        m_free.drop(i);
      } else {
        for (int side = ABOVE; side < SIDES; ++side)
          if (flags & (2 << side)) m_against[side].push_back(freeRect);
      }
    }
  }
  pruneFreeList();
  m_free.closeHolesIfMany();
  m_usedRectangles.push_back(node);
}

namespace {

// The edges of a missing piece: nothing lies inside it.
constexpr int kNoPieceStart = std::numeric_limits<int>::max();
constexpr int kNoPieceEnd = std::numeric_limits<int>::min();

}  // namespace

void KP_MaxRects::Pieces::split(const Rect& freeNode, const Rect& usedNode) {
  if (m_edges.size() < (m_groups + 1) * kGroup) m_edges.resize(2 * (m_groups + 1) * kGroup);
  int* lefts = m_edges.data() + m_groups * kGroup;
  int* tops = lefts + SIDES;
  int* rights = tops + SIDES;
  int* bottoms = rights + SIDES;
  auto piece = [=](Side side, bool made, int left, int top, int right, int bottom) {
    lefts[side] = made ? left : kNoPieceStart;
    tops[side] = top;
    rights[side] = made ? right : kNoPieceEnd;
    bottoms[side] = bottom;
  };
  // Each piece keeps the free rectangle's full extent the other way.
  const int fx = freeNode.x, fy = freeNode.y, fr = freeNode.right(), fb = freeNode.bottom();
  const int ux = usedNode.x, uy = usedNode.y, ur = usedNode.right(), ub = usedNode.bottom();
  piece(ABOVE, uy > fy && uy < fb, fx, fy, fr, uy);
  piece(BELOW, ub < fb, fx, ub, fr, fb);
  piece(LEFT, ux > fx && ux < fr, fx, fy, ux, fb);
  piece(RIGHT, ur < fr, ur, fy, fr, fb);
  ++m_groups;
}

// Drops every free rectangle that lies inside another, of two equal ones the earlier, and
// appends the pieces that stay, in the order made. The kept rectangles came through the last
// prune, so none lies inside another of them, nor inside a piece (a piece is part of a
// rectangle that was free before): only pieces go. A piece shares one edge line of the placed
// rectangle and the span of that edge with it, so whatever holds it without overlapping the
// placed rectangle lies against the same edge: a piece of the same side (one lane of the
// pieces of another split rectangle) or a kept rectangle in m_against of that side.
void KP_MaxRects::pruneFreeList() {
  const std::size_t groups = m_pieces.groups();
  static_assert(sizeof(Quad) == SIDES * sizeof(int));
  m_dropped.assign(groups * SIDES, 0);
  Quad x, y, r, b, otherX, otherY, otherR, otherB, dropped, otherDropped;
  // Each pair of groups once, side by side.
  for (std::size_t i = 0; i < groups; ++i) {
    const int* edges = m_pieces.group(i);
    load(x, edges);
    load(y, edges + SIDES);
    load(r, edges + 2 * SIDES);
    load(b, edges + 3 * SIDES);
    load(dropped, m_dropped.data() + i * SIDES);
    for (std::size_t j = i + 1; j < groups; ++j) {
      const int* other = m_pieces.group(j);
      load(otherX, other);
      load(otherY, other + SIDES);
      load(otherR, other + 2 * SIDES);
      load(otherB, other + 3 * SIDES);
      const Quad inOther = (x >= otherX) & (y >= otherY) & (r <= otherR) & (b <= otherB);
      const Quad holdsOther = (otherX >= x) & (otherY >= y) & (otherR <= r) & (otherB <= b);
      // Of two equal pieces (each inside the other) the earlier goes.
      dropped |= inOther;
      load(otherDropped, m_dropped.data() + j * SIDES);
      otherDropped |= holdsOther & ~inOther;
      std::memcpy(m_dropped.data() + j * SIDES, &otherDropped, sizeof otherDropped);
    }
    std::memcpy(m_dropped.data() + i * SIDES, &dropped, sizeof dropped);
  }
  const bool anyAgainst = std::any_of(m_against.begin(), m_against.end(), [](auto& a) { return !a.empty(); });
  m_free.makeRoom(groups * SIDES);
  for (std::size_t i = 0; i < groups; ++i) {
    const int* edges = m_pieces.group(i);
    int* droppedSides = m_dropped.data() + i * SIDES;
    auto piece = [edges](int side) {
      const int x = edges[side], y = edges[SIDES + side], r = edges[2 * SIDES + side],
                b = edges[3 * SIDES + side];
      return Rect{x, y, x != kNoPieceStart ? r - x : 0, b - y};
    };
    if (anyAgainst)
      for (int side = ABOVE; side < SIDES; ++side)
        for (const Rect& kept : m_against[side]) droppedSides[side] |= isContainedIn(piece(side), kept);
    m_free.pushIf(piece(ABOVE), edges[ABOVE] != kNoPieceStart && droppedSides[ABOVE] == 0);
    m_free.pushIf(piece(BELOW), edges[BELOW] != kNoPieceStart && droppedSides[BELOW] == 0);
    m_free.pushIf(piece(LEFT), edges[LEFT] != kNoPieceStart && droppedSides[LEFT] == 0);
    m_free.pushIf(piece(RIGHT), edges[RIGHT] != kNoPieceStart && droppedSides[RIGHT] == 0);
  }
}

bool KP_MaxRects::isContainedIn(const Rect& a, const Rect& b) noexcept {
  return a.x >= b.x && a.y >= b.y && a.right() <= b.right() && a.bottom() <= b.bottom();
}

bool KP_MaxRects::FreeList::isHole(std::size_t i) const noexcept { return m_widths[i] == kHoleSide; }

void KP_MaxRects::FreeList::push(const Rect& r) {
  makeRoom(1);
  pushIf(r, true);
}

void KP_MaxRects::FreeList::makeRoom(std::size_t count) {
  if (m_slots + count <= m_xs.size()) return;
  const std::size_t wanted = std::max({2 * m_slots, m_slots + count, 4 * kLanes});
  grow((wanted + kLanes - 1) / kLanes * kLanes);
}

void KP_MaxRects::FreeList::pushIf(const Rect& r, bool wanted) noexcept {
  // Written either way, as a hole when not wanted: no branch to mispredict.
  m_xs[m_slots] = wanted ? r.x : kHoleCorner;
  m_ys[m_slots] = wanted ? r.y : kHoleCorner;
  m_widths[m_slots] = wanted ? r.width : kHoleSide;
  m_heights[m_slots] = wanted ? r.height : kHoleSide;
  m_slots += wanted;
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
  for (std::size_t i = 0; i < m_slots; ++i) {
    m_xs[next] = m_xs[i];
    m_ys[next] = m_ys[i];
    m_widths[next] = m_widths[i];
    m_heights[next] = m_heights[i];
    next += !isHole(i);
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
