// Convex decomposition of 10,000 outlines like the shape composer's (grid blobs of one to 150
// cells, some convex corners cut by half-cell slopes), against Chipmunk's convex hull of the
// same points: the least any decomposition has to do, reading and ordering every point once.
#include <benchmark/benchmark.h>
#include <chipmunk.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "runtime/physics/ConvexDecomposition.hpp"
#include "support/TimingReporter.hpp"

namespace {

using rt::physics::Vec2;
using Outline = std::vector<Vec2>;

constexpr int kOutlines = 10000;
constexpr double kCell = 52;

// A 4-connected blob of cells grown from one cell, its holes filled.
std::vector<std::vector<bool>> blob(std::mt19937& rng, int cols, int rows) {
  // Cells are addressed column first, grid[c][r], here and in trace.
  std::vector<std::vector<bool>> grid(cols, std::vector<bool>(rows, false));
  std::vector<std::pair<int, int>> cells{{cols / 2, rows / 2}};
  grid[cols / 2][rows / 2] = true;
  // The target runs from 1 to half the grid, at most 150 cells of 20 by 15. Without the max, a 1
  // by 1 grid would give 1 * 1 / 2 = 0 and an invalid range from 1 to 0.
  const int target = std::uniform_int_distribution<int>(1, std::max(1, cols * rows / 2))(rng);
  const int dc[] = {1, -1, 0, 0};
  const int dr[] = {0, 0, 1, -1};
  while (static_cast<int>(cells.size()) < target) {
    // Picks among all the grown cells, including enclosed ones, so many draws hit a taken
    // neighbour and are simply repeated. The loop still ends, because at least half the grid is
    // empty whenever another cell is wanted.
    const auto [c, r] = cells[std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(rng)];
    const int d = std::uniform_int_distribution<int>(0, 3)(rng);
    const int nc = c + dc[d], nr = r + dr[d];
    if (nc < 0 || nr < 0 || nc >= cols || nr >= rows || grid[nc][nr]) continue;
    grid[nc][nr] = true;
    cells.push_back({nc, nr});
  }
  // Flood fill from the empty cells on the border, spreading in the same four directions. Empty
  // cells it does not reach are holes, including those that touch the outside only at a corner.
  std::vector<std::vector<bool>> outside(cols, std::vector<bool>(rows, false));
  std::vector<std::pair<int, int>> stack;
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      if ((c == 0 || r == 0 || c == cols - 1 || r == rows - 1) && !grid[c][r]) {
        outside[c][r] = true;
        stack.push_back({c, r});
      }
    }
  }
  while (!stack.empty()) {
    const auto [c, r] = stack.back();
    stack.pop_back();
    for (int d = 0; d < 4; ++d) {
      const int nc = c + dc[d], nr = r + dr[d];
      if (nc < 0 || nr < 0 || nc >= cols || nr >= rows || grid[nc][nr] || outside[nc][nr]) continue;
      outside[nc][nr] = true;
      stack.push_back({nc, nr});
    }
  }
  for (int c = 0; c < cols; ++c) {
    // After this the blob has a single boundary ring, and no two filled cells meet only at a
    // corner. The walk in trace depends on both.
    for (int r = 0; r < rows; ++r) grid[c][r] = grid[c][r] || !outside[c][r];
  }
  return grid;
}

Outline trace(const std::vector<std::vector<bool>>& grid) {
  const int cols = static_cast<int>(grid.size()), rows = static_cast<int>(grid[0].size());
  // Cells beyond the grid count as empty, so a filled cell on the border still gets its outer
  // edge.
  const auto filled = [&](int c, int r) { return c >= 0 && r >= 0 && c < cols && r < rows && grid[c][r]; };
  struct E {
    int x0, y0, x1, y1;
  };
  std::vector<E> edges;
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) {
      if (!grid[c][r]) continue;
      // Each cell side facing an empty cell becomes one directed edge, and the four directions
      // follow each other round the cell: (0,0) to (1,0) to (1,1) to (0,1) and back. Neighbouring
      // cells therefore chain end to start, and a convex corner has a positive cross product,
      // which withSlopes tests for.
      if (!filled(c, r - 1)) edges.push_back({c, r, c + 1, r});
      if (!filled(c + 1, r)) edges.push_back({c + 1, r, c + 1, r + 1});
      if (!filled(c, r + 1)) edges.push_back({c + 1, r + 1, c, r + 1});
      if (!filled(c - 1, r)) edges.push_back({c, r + 1, c, r});
    }
  }
  Outline ring;
  // The first edge is the top side of the first filled cell in scan order. Nothing lies above that
  // cell or to its left, so the walk begins at a true corner.
  E current = edges[0];
  for (std::size_t n = 0; n < edges.size(); ++n) {
    const Vec2 p{current.x0 * kCell, current.y0 * kCell};
    // Straight runs merge, as the composer's simplification does.
    if (ring.size() >= 2 && rt::physics::cross(ring.back() - ring[ring.size() - 2], p - ring.back()) == 0) {
      // Moves the last point forward instead of adding one: along three cells in a row the second
      // point goes from (52, 0) to (104, 0) to (156, 0). The test against exactly 0 holds because
      // all coordinates are whole multiples of 52.
      ring.back() = p;
    } else {
      ring.push_back(p);
    }
    // Exactly one edge starts at each boundary point, since filled cells never touch only
    // diagonally, so the first match is the next edge. The search is linear for every step, which
    // is paid while the outlines are built and not in the timed loops.
    current = *std::find_if(edges.begin(), edges.end(),
                            [&](const E& e) { return e.x0 == current.x1 && e.y0 == current.y1; });
  }
  return ring;
}

// Cuts some convex corners with half-cell slopes; cuts never cross, since each uses at most a
// quarter of its edges.
Outline withSlopes(Outline ring, std::mt19937& rng) {
  Outline out;
  std::bernoulli_distribution cut(0.3);
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Neighbours are read from the uncut ring, so a cut at one corner does not change the lengths
    // seen at the next.
    const Vec2 u = ring[(i + n - 1) % n], v = ring[i], w = ring[(i + 1) % n];
    const bool convex = rt::physics::cross(v - u, w - v) > 0;
    const double in = (v - u).length(), outLength = (w - v).length();
    // The random draw happens only for convex corners, so reordering these conditions would change
    // every outline generated afterwards. On the shortest edge allowed, 104 long, one corner may
    // take 52 from the start and the next 26 from the end, which leaves 26 between the cuts.
    if (convex && cut(rng) && in >= 2 * kCell && outLength >= 2 * kCell) {
      // Replaces the corner by a point half a cell before it and one a whole cell after it. A
      // corner at (104, 0), reached from (0, 0) and left towards (104, 104), becomes (78, 0) and
      // (104, 52).
      out.push_back(v - (v - u) * (kCell / 2 / in));
      out.push_back(v + (w - v) * (kCell / outLength));
    } else {
      out.push_back(v);
    }
  }
  return out;
}

// Built once, on the first call, from a fixed seed, then shared by both benchmarks and main, so
// the two timings cover the same points.
const std::vector<Outline>& outlines() {
  static const std::vector<Outline> all = [] {
    std::mt19937 rng(4242);
    std::vector<Outline> result;
    for (int i = 0; i < kOutlines; ++i) {
      Outline o = trace(blob(rng, std::uniform_int_distribution<int>(1, 20)(rng),
                             std::uniform_int_distribution<int>(1, 15)(rng)));
      // Outlines with an odd index go through the slope cutting, and those with an even index keep
      // only axis-aligned edges.
      result.push_back(i % 2 ? withSlopes(std::move(o), rng) : std::move(o));
    }
    return result;
  }();
  return all;
}

void BM_Decompose(benchmark::State& state) {
  // Fetched before the loop so that generating the outlines is not timed.
  const auto& all = outlines();
  std::size_t pieces = 0;
  for (auto _ : state) {
    for (const Outline& o : all) {
      const auto result = rt::physics::decomposeConvex(o);
      pieces += result.size();
      benchmark::DoNotOptimize(result.data());
    }
  }
  // The pieces are summed over every iteration, so the divisor is iterations times outlines.
  state.counters["pieces/outline"] =
      static_cast<double>(pieces) / static_cast<double>(state.iterations() * all.size());
}

void BM_ChipmunkHull(benchmark::State& state) {
  const auto& all = outlines();
  std::vector<cpVect> in, out;
  for (auto _ : state) {
    for (const Outline& o : all) {
      in.clear();
      // Converting the points to cpVect is part of the measured time. The two vectors keep their
      // capacity between outlines, so they stop allocating once they have held the largest one.
      for (const Vec2& p : o) in.push_back(cpv(p.x, p.y));
      // A hull has at most as many points as its input, so this size is enough.
      out.resize(in.size());
      benchmark::DoNotOptimize(cpConvexHull(static_cast<int>(in.size()), in.data(), out.data(), nullptr, 0));
    }
  }
}

BENCHMARK(BM_Decompose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChipmunkHull)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::TimingReporter reporter;
  if (!bench::runBenchmarks(argc, argv, reporter)) return 1;
  // One iteration covers all the outlines, so this is milliseconds per pass. Below, times 1000 and
  // divided by kOutlines gives microseconds per outline: a 20 ms pass is 2 us each.
  const double ours = 1e-6 * reporter.nanoseconds["BM_Decompose"];
  const double hull = 1e-6 * reporter.nanoseconds["BM_ChipmunkHull"];
  std::size_t points = 0;
  for (const Outline& o : outlines()) points += o.size();
  std::printf(
      "convex decomposition: %.2f us per outline (%.1f points on average), Chipmunk's hull of the same "
      "points %.2f us, decomposition/hull %.1f\n",
      ours * 1000 / kOutlines, static_cast<double>(points) / kOutlines, hull * 1000 / kOutlines,
      hull > 0 ? ours / hull : 0.0);
  return 0;
}
