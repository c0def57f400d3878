/*
 * Tests cutting outlines into convex pieces of three or four corners. One shared check measures
 * each cut by areas: the pieces must turn the right way, add up to the outline, stay inside it and
 * not overlap. It is applied to a table of named shapes and to thousands of random ones, made by
 * growing a blob of grid cells, tracing its boundary and optionally sloping its corners. Other
 * tests pin exact pieces down to the sign of a zero and check that repeated cuts give the same
 * bits. Random shapes come from fixed seeds, so runs with the same standard library repeat them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runtime/lang/Error.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/ConvexDecomposition.hpp"
#include "runtime/physics/Overlap.hpp"

namespace rt::physics {
namespace {

using Outline = std::vector<Vec2>;

// Signed: the sign follows the direction the corners run in, so callers that accept either
// direction take the absolute value.
double area(const Outline& polygon) { return detail::polygonArea(polygon).area; }

// Checks what the physics needs of the pieces: each convex with three or four corners and
// accepted as a shape, none overlapping another, together covering exactly the outline.
void expectExactConvexCover(const Outline& outline, const std::string& label) {
  SCOPED_TRACE(label);
  const std::vector<Outline> pieces = decomposeConvex(outline);
  const double whole = std::abs(area(outline));
  // Rounding errors in an area grow with the square of the coordinates, so the tolerance does too:
  // for an outline reaching 156 it is about 2.4e-5. Starting from 1 keeps it from vanishing for
  // tiny outlines.
  double sizeScale = 1;
  for (const Vec2& p : outline) sizeScale = std::max({sizeScale, std::abs(p.x), std::abs(p.y)});
  const double tolerance = 1e-9 * sizeScale * sizeScale;

  double sum = 0;
  double inside = 0;
  Body body(BodyType::staticBody);
  for (const Outline& piece : pieces) {
    ASSERT_GE(piece.size(), 3u);
    ASSERT_LE(piece.size(), 4u);
    // Zero is refused too, so no piece may keep a straight corner. With four corners at most,
    // turns of less than half a circle each cannot add up to two full rounds, so turning one way
    // at every corner is enough to prove the piece convex.
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const Vec2 a = piece[i];
      const Vec2 b = piece[(i + 1) % piece.size()];
      const Vec2 c = piece[(i + 2) % piece.size()];
      ASSERT_GT(cross(b - a, c - b), 0) << "corner " << i << " is not a clockwise convex turn";
    }
    sum += area(piece);
    // The outline is the one being clipped because it may be concave; the piece does the clipping
    // and has to be convex. The sum of areas alone could match with one piece sticking out and a
    // gap elsewhere. The clipped areas then fall short, which is why both totals are compared.
    inside += std::abs(area(detail::clipByConvex(outline, piece)));
    body.addShape(Shape::polygon(piece));
  }
  EXPECT_NEAR(sum, whole, tolerance);
  EXPECT_NEAR(inside, whole, tolerance);  // every piece lies inside the outline
  // An overlap could make up for a gap in the totals, so each pair is checked on its own.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      const double shared = std::abs(area(detail::clipByConvex(pieces[i], pieces[j])));
      ASSERT_NEAR(shared, 0, tolerance) << "pieces " << i << " and " << j << " overlap";
    }
  }
}

struct Case {
  const char* name;
  Outline outline;
  std::size_t pieces;
};

class DecompositionCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(DecompositionCaseTest, CoversTheOutlineWithFewConvexPieces) {
  const Case& c = GetParam();
  expectExactConvexCover(c.outline, c.name);
  // The reversed outline is checked for cover only; the number of pieces is pinned for the listed
  // direction.
  Outline reversed(c.outline.rbegin(), c.outline.rend());
  expectExactConvexCover(reversed, std::string(c.name) + " reversed");
  EXPECT_EQ(decomposeConvex(c.outline).size(), c.pieces);
}

TEST_P(DecompositionCaseTest, AListKeptFromAnotherCutGetsTheSamePieces) {
  const Case& c = GetParam();
  // Leftovers the call has to replace: one filled outline and one empty. Tables with a single
  // piece make the list shrink, those with three or five make it grow.
  std::vector<Outline> kept = {{{1, 2}, {3, 4}, {5, 7}}, {}};
  decomposeConvex(c.outline, kept);
  EXPECT_EQ(kept, decomposeConvex(c.outline));
}

// The last argument builds test names from the case names, so these must be unique and contain
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Outlines, DecompositionCaseTest,
    ::testing::Values(
        Case{"square", {{0, 0}, {52, 0}, {52, 52}, {0, 52}}, 1},
        Case{"rowWithStraightCorners",
             {{0, 0}, {52, 0}, {104, 0}, {156, 0}, {156, 52}, {104, 52}, {0, 52}},
             1},
        Case{"lShape", {{0, 0}, {52, 0}, {52, 52}, {104, 52}, {104, 104}, {0, 104}}, 2},
        Case{"squareWithSlopeBeside", {{0, 0}, {52, 0}, {104, 52}, {0, 52}}, 1},
        Case{"halfSlopeOnTopOfBlock", {{0, 26}, {52, 0}, {52, 104}, {0, 104}}, 1},
        Case{"triangle", {{0, 52}, {52, 0}, {52, 52}}, 1},
        Case{"uShape", {{0, 0}, {52, 0}, {52, 52}, {104, 52}, {104, 0}, {156, 0}, {156, 104}, {0, 104}}, 3},
        Case{"enclosedHalfCellKept",
             {{0, 0}, {104, 0}, {104, 26}, {156, 26}, {156, 104}, {52, 104}, {52, 78}, {0, 78}},
             3},
        // A hole joined to the outside by a seam of no width: the ring runs in along the seam,
        // around the hole the other way and back out.
        Case{"holeBehindASeam",
             {{0, 0},
              {156, 0},
              {156, 156},
              {78, 156},
              {78, 104},
              {104, 104},
              {104, 52},
              {52, 52},
              {52, 104},
              {78, 104},
              {78, 156},
              {0, 156}},
             5},
        // Two squares meeting at one corner, traced as one ring.
        Case{"pinchedAtAPoint",
             {{0, 0}, {52, 0}, {52, 52}, {104, 52}, {104, 104}, {52, 104}, {52, 52}, {0, 52}},
             2},
        // Every corner at its own height: one strip each.
        Case{"generalConvex", {{0.5, 0.25}, {10.1, -3}, {20, 7.7}, {3, 12}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecompositionTest, RejectsTooFewOrUnfinitePoints) {
  const Outline two = {{0, 0}, {1, 1}};
  const Outline bad = {{0, 0}, {1, NAN}, {2, 0}};
  EXPECT_THROW(decomposeConvex(two), rt::Error);
  EXPECT_THROW(decomposeConvex(bad), rt::Error);
  // Three points on one line are valid input with no area: the result is an empty list, not an
  // error.
  const Outline flat = {{0, 0}, {5, 0}, {10, 0}};
  EXPECT_TRUE(decomposeConvex(flat).empty());
}

// Four-corner outlines, rectangles in any order and ones that only look like them, with the
// pieces they are cut into to the bit (the sign of a zero included).
TEST(DecompositionTest, FourCornerOutlinesGiveTheirRecordedPieces) {
  struct Recorded {
    const char* name;
    Outline outline;
    std::vector<Outline> pieces;
  };
  // The same box is expected whichever corner the input starts at and whichever way it runs:
  // clockwise on screen from the top right corner.
  const Outline box = {{104, 0}, {104, 52}, {0, 52}, {0, 0}};
  // In negativeZeroY a single input corner has y -0.0, yet both top corners of the recorded piece
  // carry it.
  const Recorded cases[] = {
      {"clockwise", {{0, 0}, {104, 0}, {104, 52}, {0, 52}}, {box}},
      {"anotherStart", {{104, 52}, {0, 52}, {0, 0}, {104, 0}}, {box}},
      {"anticlockwise", {{0, 0}, {0, 52}, {104, 52}, {104, 0}}, {box}},
      {"offGrid",
       {{-30.5, 7}, {-30.5, 9.25}, {12, 9.25}, {12, 7}},
       {{{12, 7}, {12, 9.25}, {-30.5, 9.25}, {-30.5, 7}}}},
      {"cornerTwice", {{0, 0}, {52, 0}, {52, 52}, {52, 0}}, {}},
      {"crossed",
       {{0, 0}, {52, 52}, {52, 0}, {0, 52}},
       {{{0, 0}, {52, 52}, {0, 52}}, {{52, 0}, {52, 52}, {0, 52}}}},
      {"flat", {{0, 0}, {52, 0}, {52, 0}, {0, 0}}, {}},
      {"negativeZeroX", {{-0.0, 0}, {52, 0}, {52, 52}, {0, 52}}, {{{52, 0}, {52, 52}, {0, 52}, {-0.0, 0}}}},
      {"negativeZeroLastX",
       {{0, 0}, {52, 0}, {52, 52}, {-0.0, 52}},
       {{{52, 0}, {52, 52}, {-0.0, 52}, {0, 0}}}},
      {"negativeZeroY",
       {{0, -0.0}, {52, 0}, {52, 52}, {0, 52}},
       {{{52, -0.0}, {52, 52}, {0, 52}, {0, -0.0}}}},
  };
  for (const Recorded& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Outline> pieces = decomposeConvex(c.outline);
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // Treats 0.0 and -0.0 as equal, hence the separate sign checks. It also settles that both
      // pieces have the same number of corners before these are indexed.
      ASSERT_EQ(pieces[i], c.pieces[i]) << "piece " << i;
      for (std::size_t k = 0; k < pieces[i].size(); ++k) {
        EXPECT_EQ(std::signbit(pieces[i][k].x), std::signbit(c.pieces[i][k].x))
            << "piece " << i << " corner " << k;
        EXPECT_EQ(std::signbit(pieces[i][k].y), std::signbit(c.pieces[i][k].y))
            << "piece " << i << " corner " << k;
      }
    }
  }
}

// --- Random outlines on a grid of cells ---------------------------------------------------

using Grid = std::vector<std::vector<bool>>;  // [col][row]

// A 4-connected blob without holes.
Grid randomBlob(std::mt19937& rng, int cols, int rows) {
  // Grows from one random cell by adding free neighbours of cells already in the blob, which keeps
  // it connected. Then it floods the empty cells from the border and fills whatever the flood did
  // not reach.
  Grid grid(cols, std::vector<bool>(rows, false));
  std::uniform_int_distribution<int> col(0, cols - 1), row(0, rows - 1);
  std::vector<std::pair<int, int>> cells{{col(rng), row(rng)}};
  grid[cells[0].first][cells[0].second] = true;
  // Up to two thirds of the cells: 12 by 9 gives at most 72. A single cell gives 1 * 2 / 3 = 0,
  // and without the max the range would run from 1 down to 0, which the distribution does not
  // allow.
  const int target = std::uniform_int_distribution<int>(1, std::max(1, cols * rows * 2 / 3))(rng);
  const int dc[] = {1, -1, 0, 0};
  const int dr[] = {0, 0, 1, -1};
  while (static_cast<int>(cells.size()) < target) {
    const auto [c, r] = cells[std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(rng)];
    const int d = std::uniform_int_distribution<int>(0, 3)(rng);
    const int nc = c + dc[d];
    const int nr = r + dr[d];
    // A step off the grid or onto a filled cell is thrown away and drawn again. The loop still
    // ends, because the target stays below the cell count on grids of two cells or more, so some
    // blob cell has a free neighbour.
    if (nc < 0 || nr < 0 || nc >= cols || nr >= rows || grid[nc][nr]) continue;
    grid[nc][nr] = true;
    cells.push_back({nc, nr});
  }
  // Fill every empty cell the outside cannot reach.
  Grid outside(cols, std::vector<bool>(rows, false));
  std::vector<std::pair<int, int>> stack;
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      // Empty border cells are the flood's starting points; marking them when pushed keeps each
      // from entering the stack twice.
      if ((c == 0 || r == 0 || c == cols - 1 || r == rows - 1) && !grid[c][r]) {
        outside[c][r] = true;
        stack.push_back({c, r});
      }
    }
  }
  while (!stack.empty()) {
    const auto [c, r] = stack.back();
    stack.pop_back();
    // Four directions, no diagonals: an empty cell that meets the outside at a corner only counts
    // as enclosed and is filled. This also rules out blobs that touch themselves at a single
    // point, which trace depends on.
    for (int d = 0; d < 4; ++d) {
      const int nc = c + dc[d];
      const int nr = r + dr[d];
      if (nc < 0 || nr < 0 || nc >= cols || nr >= rows || grid[nc][nr] || outside[nc][nr]) continue;
      outside[nc][nr] = true;
      stack.push_back({nc, nr});
    }
  }
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) grid[c][r] = grid[c][r] || !outside[c][r];
  }
  return grid;
}

// The blob's boundary, clockwise on screen, one point per cell corner passed.
Outline trace(const Grid& grid, double unit, Vec2 origin) {
  const int cols = static_cast<int>(grid.size());
  const int rows = static_cast<int>(grid[0].size());
  // Cells off the grid count as empty, so blob cells at the border get their outer edges as well.
  const auto filled = [&](int c, int r) { return c >= 0 && r >= 0 && c < cols && r < rows && grid[c][r]; };
  struct E {
    int x0, y0, x1, y1;
  };
  std::vector<E> edges;
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      if (!grid[c][r]) continue;
      // Each side facing an empty cell becomes one edge, directed so that the cell lies to its
      // right on a screen with y pointing down. A lone cell at (0, 0) gives (0,0) to (1,0), (1,0)
      // to (1,1), (1,1) to (0,1) and (0,1) to (0,0).
      if (!filled(c, r - 1)) edges.push_back({c, r, c + 1, r});
      if (!filled(c + 1, r)) edges.push_back({c + 1, r, c + 1, r + 1});
      if (!filled(c, r + 1)) edges.push_back({c + 1, r + 1, c, r + 1});
      if (!filled(c - 1, r)) edges.push_back({c, r + 1, c, r});
    }
  }
  Outline ring;
  // Needs at least one filled cell, which randomBlob guarantees.
  E current = edges[0];
  // One step per edge closes the ring exactly, since a blob without holes or pinched corners has a
  // single boundary. For the same reason exactly one edge starts where the current one ends, so
  // the search below finds it.
  for (std::size_t n = 0; n < edges.size(); ++n) {
    ring.push_back({origin.x + current.x0 * unit, origin.y + current.y0 * unit});
    const auto next = std::find_if(edges.begin(), edges.end(),
                                   [&](const E& e) { return e.x0 == current.x1 && e.y0 == current.y1; });
    current = *next;
  }
  return ring;
}

Outline withoutStraightCorners(const Outline& ring) {
  Outline out;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Vec2 a = ring[(i + ring.size() - 1) % ring.size()];
    const Vec2 b = ring[i];
    const Vec2 c = ring[(i + 1) % ring.size()];
    // The exact test against 0 works because traced coordinates are whole multiples of 26, which
    // doubles hold without rounding. From (0, 0), (52, 0), (104, 0) the middle point is dropped.
    if (cross(b - a, c - b) != 0) out.push_back(b);
  }
  return out;
}

bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const auto orient = [](Vec2 p, Vec2 q, Vec2 r) {
    const double v = cross(q - p, r - p);
    return (v > 0) - (v < 0);
  };
  const auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {  // r on pq, given collinear
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  const int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
  // Differing signs mean that each segment's ends are not on the same side of the other. A sign of
  // 0 against a nonzero one passes too, so touching at an end counts as meeting. Segments on one
  // line give four zeros and are left to the tests below.
  if (o1 != o2 && o3 != o4) return true;
  return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) ||
         (o3 == 0 && onSegment(c, d, a)) || (o4 == 0 && onSegment(c, d, b));
}

// Cuts corners off (at convex corners) or fills them in (at reflex ones) with the slopes of
// the tile table: legs of one or half a cell, kept only when the outline stays simple.
Outline withSlopes(Outline ring, std::mt19937& rng, double cell) {
  std::bernoulli_distribution pick(0.35);
  std::uniform_int_distribution<int> leg(1, 2);
  for (std::size_t i = 0; i < ring.size(); ++i) {
    if (!pick(rng)) continue;
    const std::size_t n = ring.size();
    const Vec2 u = ring[(i + n - 1) % n];
    const Vec2 v = ring[i];
    const Vec2 w = ring[(i + 1) % n];
    const double inLength = (v - u).length();
    const double outLength = (w - v).length();
    // A leg is half a cell or a whole one: 26 or 52 for a cell of 52.
    const double a = leg(rng) * cell / 2;
    const double b = leg(rng) * cell / 2;
    // At most half of each edge may go, so something is left of it for the corner at its other
    // end. An edge of 52 takes a leg of 26 but not one of 52.
    if (a > inLength / 2 || b > outLength / 2) continue;
    // p lies before the corner on the incoming edge, q after it on the outgoing one. With u (0,
    // 0), v (104, 0), w (104, 104) and legs 26 and 52, the slope runs from (78, 0) to (104, 52).
    const Vec2 p = v - (v - u) * (a / inLength);
    const Vec2 q = v + (w - v) * (b / outLength);
    bool simple = true;
    for (std::size_t j = 0; j < n && simple; ++j) {
      const std::size_t k = (j + 1) % n;
      // These two touch the slope at p and q by construction and would reject every cut.
      if (j == (i + n - 1) % n || j == i) continue;  // the two edges the cut shortens
      simple = !segmentsMeet(p, q, ring[j], ring[k]);
    }
    if (!simple) continue;
    ring[i] = q;
    ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(i), p);
    // The corner has become p and q; stepping over q as well keeps the loop from sloping the
    // slope's own end.
    ++i;
  }
  return ring;
}

TEST(DecompositionTest, RandomRectilinearOutlinesAreCoveredExactly) {
  std::mt19937 rng(20240511);
  for (int n = 0; n < 2000; ++n) {
    // The remainders mix the variants: cell size, straight corners kept or dropped, direction
    // reversed. Outline 5, for example, has cells of 52, no straight corners and runs backwards.
    const double unit = (n % 2) ? 52 : 26;
    const Vec2 origin{std::uniform_int_distribution<int>(-20, 20)(rng) * 26.0,
                      std::uniform_int_distribution<int>(-20, 20)(rng) * 26.0};
    const Grid blob = randomBlob(rng, std::uniform_int_distribution<int>(1, 12)(rng),
                                 std::uniform_int_distribution<int>(1, 9)(rng));
    Outline outline = trace(blob, unit, origin);
    if (n % 3) outline = withoutStraightCorners(outline);
    if (n % 4 == 1) std::reverse(outline.begin(), outline.end());
    expectExactConvexCover(outline, "rectilinear outline " + std::to_string(n));
    // Stops at the first bad outline. An ASSERT inside the helper returns from the helper only, so
    // the loop has to ask.
    if (HasFatalFailure() || HasFailure()) return;
  }
}

TEST(DecompositionTest, RandomGridOutlinesWithSlopesAreCoveredExactly) {
  std::mt19937 rng(77);
  int slopedOutlines = 0;
  for (int n = 0; n < 2000; ++n) {
    const Grid blob = randomBlob(rng, std::uniform_int_distribution<int>(1, 10)(rng),
                                 std::uniform_int_distribution<int>(1, 8)(rng));
    Outline outline = withSlopes(withoutStraightCorners(trace(blob, 52, {1040, 780})), rng, 52);
    // The lambda takes its point by reference because the index of the next corner is worked out
    // from the point's address in the vector; a copy would break that. An edge is sloped when both
    // coordinates change along it.
    const bool sloped = std::any_of(outline.begin(), outline.end(), [&](const Vec2& p) {
      const Vec2& q = outline[(&p - outline.data() + 1) % outline.size()];
      return p.x != q.x && p.y != q.y;
    });
    slopedOutlines += sloped;
    if (n % 2) std::reverse(outline.begin(), outline.end());
    expectExactConvexCover(outline, "sloped outline " + std::to_string(n));
    if (HasFatalFailure() || HasFailure()) return;
  }
  // Slopes that do not fit are skipped silently, so this makes sure that more than half of the
  // outlines really had one.
  EXPECT_GT(slopedOutlines, 1000);
}

// An outline cut again, soon or after many others, gets the pieces of a first cut in a thread
// of its own, to the bit: the signs of zeros too.
TEST(DecompositionTest, AnOutlineCutAgainGetsThePiecesOfItsFirstCut) {
  std::mt19937 rng(5);
  // Three near twins: the second differs from the first only in the sign of two zeros, the third
  // in the last digits of one coordinate. Pieces kept for one must not be handed out for another.
  std::vector<Outline> outlines = {
      {{0, 0}, {52, 0}, {52, 52}, {104, 52}, {104, 104}, {0, 104}},
      {{-0.0, 0}, {52, 0}, {52, 52}, {104, 52}, {104, 104}, {-0.0, 104}},
      {{0, 0}, {52, 0}, {52, 52}, {104, 52}, {104, 104.00000000000001}, {0, 104}},
  };
  while (outlines.size() < 14) {  // more than are kept from one cut to the next
    const Grid blob = randomBlob(rng, 4, 3);
    outlines.push_back(withSlopes(withoutStraightCorners(trace(blob, 52, {-520, 260})), rng, 52));
  }
  std::vector<std::vector<Outline>> first(outlines.size());
  // Joined at once, so the cuts run one after another, each in a new thread where thread-local
  // state starts afresh.
  for (std::size_t i = 0; i < outlines.size(); ++i)
    std::thread([&, i] { first[i] = decomposeConvex(outlines[i]); }).join();
  const auto bits = [](const std::vector<Outline>& pieces) {
    std::vector<std::uint64_t> all;
    for (const Outline& piece : pieces) {
      // The corner count goes in front of each piece so that the same points split up differently
      // cannot give an equal sequence.
      all.push_back(piece.size());
      for (const Vec2& p : piece) {
        all.push_back(std::bit_cast<std::uint64_t>(p.x));
        all.push_back(std::bit_cast<std::uint64_t>(p.y));
      }
    }
    return all;
  };
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t i = 0; i < outlines.size(); ++i) {
      // The second round repeats the outline straight after its own cut, while each new pass
      // returns to it after all the others.
      for (int twice = 0; twice < 2; ++twice)
        EXPECT_EQ(bits(decomposeConvex(outlines[i])), bits(first[i])) << "outline " << i << ", pass " << pass;
    }
  }
}

}  // namespace
}  // namespace rt::physics
