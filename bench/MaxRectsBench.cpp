// The atlas packer (short-side fit, no rotation, one rectangle at a time, a new bin whenever the
// current one is full) against stb_rect_pack's skyline packer on the same rectangles, fed the same
// way. stb is also run on whole batches (its own sort by height), as it prefers to be used.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kovra/platform/textures/KP_MaxRects.hpp"
#include "support/TimingReporter.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace {

// Packs two fixed sets of rectangles into square bins with different packers, and compares their
// speed and how full the bins get. Each pack function turns a RectSet into a Packing, which keeps
// the area placed in each bin but no positions. runPacking() times a pack function and reports its
// last Packing as counters; after the run, printSummary() packs each set once more, untimed, and
// sets the results beside the time ratios. It finds times by benchmark name, so those names must
// end in the "Mixed" or "Small" that main passes.
struct Size {
  int width;
  int height;
};

struct RectSet {
  const char* name;
  std::vector<Size> sizes;
  // Side of the square bin.
  int bin;
};

// Area placed in each bin opened, in order.
struct Packing {
  std::vector<std::int64_t> areas;
  int bins() const { return static_cast<int>(areas.size()); }
  void openBin() { areas.push_back(0); }
  // Adds to the newest bin, so openBin() must have been called first. The cast makes the product
  // 64 bits wide.
  void add(int width, int height) { areas.back() += static_cast<std::int64_t>(width) * height; }
  // Used area over the area of all bins used.
  double occupancy(int bin) const { return fill(bin, areas.size()); }
  // The same over the bins that were closed as full (all but the last): a finer measure, as the
  // count of bins moves in whole steps.
  double fullBinOccupancy(int bin) const { return fill(bin, areas.size() - 1); }

 private:
  // With 256-wide bins of 65536 and areas 60000, 58000 and 20000, all three bins give 138000 /
  // 196608 = 0.702, and the two closed ones 118000 / 131072 = 0.900.
  double fill(int bin, std::size_t count) const {
    // With a single bin none was closed as full, so fullBinOccupancy() comes here with 0 and
    // reports 0.
    if (count == 0) return 0;
    std::int64_t used = 0;
    for (std::size_t i = 0; i < count; ++i) used += areas[i];
    return static_cast<double>(used) / (static_cast<double>(count) * bin * bin);
  }
};

std::vector<Size> randomSizes(std::uint32_t seed, int count, int smallest, int largest) {
  std::mt19937 engine(seed);
  std::uniform_int_distribution<int> side(smallest, largest);
  std::vector<Size> sizes;
  for (int i = 0; i < count; ++i) {
    // The width takes the earlier draw and the height the next; the same seed repeats the same
    // list.
    const int w = side(engine);
    sizes.push_back({w, side(engine)});
  }
  return sizes;
}

const RectSet& mixedSet() {
  // Made on the first call, which is an argument of runPacking(), so it falls outside the timed
  // loop. The average area is 152 * 152, so the set fills about 2.8 bins and the last one weighs
  // heavily in the plain occupancy.
  static const RectSet set{"mixed 500 of 4-300 into 2048", randomSizes(2024, 500, 4, 300), 2048};
  return set;
}

const RectSet& smallSet() {
  // The average area is 18 * 18, about ten bins' worth in all, so the bin count tells more here
  // than in the mixed set.
  static const RectSet set{"small 2000 of 4-32 into 256", randomSizes(77, 2000, 4, 32), 256};
  return set;
}

Packing packMaxRects(const RectSet& set) {
  Packing result;
  result.openBin();
  KP_MaxRects packer(set.bin, set.bin);
  for (const Size& s : set.sizes) {
    KP_MaxRects::Rect placed = packer.insert(s.width, s.height, KP_MaxRects::SHORT_SIDE_FIT);
    // A height of 0 is how insert() reports that nothing was placed.
    if (placed.height == 0) {
      // The full bin is dropped for good: later, smaller rectangles are not tried in its gaps.
      packer = KP_MaxRects(set.bin, set.bin);
      result.openBin();
      // Not checked again, as no side in either set is longer than the bin: 300 against 2048, and
      // 32 against 256.
      placed = packer.insert(s.width, s.height, KP_MaxRects::SHORT_SIDE_FIT);
    }
    result.add(placed.width, placed.height);
  }
  return result;
}

class StbBin {
 public:
  // One node per unit of width, so stb need not round widths up to make do with fewer. nodes_ is
  // sized from the parameter because size_ is initialised after it.
  explicit StbBin(int size, int heuristic) : nodes_(size), size_(size), heuristic_(heuristic) { reset(); }
  void reset() {
    // Starts an empty bin on the same node storage. Setting up the target also puts back stb's
    // default heuristic, so ours has to be chosen after it.
    stbrp_init_target(&context_, size_, size_, nodes_.data(), size_);
    stbrp_setup_heuristic(&context_, heuristic_);
  }
  // The outcome is written into the rectangles themselves; callers read was_packed from them.
  void pack(std::vector<stbrp_rect>& rects) {
    stbrp_pack_rects(&context_, rects.data(), static_cast<int>(rects.size()));
  }

 private:
  // Holds pointers into nodes_ and into itself, so a StbBin must not be copied.
  stbrp_context context_{};
  std::vector<stbrp_node> nodes_;
  int size_;
  int heuristic_;
};

// One rectangle at a time, in the given order, like the atlas.
Packing packStbOnline(const RectSet& set, int heuristic) {
  Packing result;
  result.openBin();
  StbBin bin(set.bin, heuristic);
  // A batch of one leaves stb's sort nothing to reorder.
  std::vector<stbrp_rect> one(1);
  for (const Size& s : set.sizes) {
    one[0] = stbrp_rect{0, s.width, s.height, 0, 0, 0};
    bin.pack(one);
    if (!one[0].was_packed) {
      bin.reset();
      result.openBin();
      // The same rectangle again, now in the empty bin; the call overwrites was_packed.
      bin.pack(one);
    }
    if (one[0].was_packed) result.add(s.width, s.height);
  }
  return result;
}

// Everything left over goes into the next bin as one batch.
Packing packStbBatch(const RectSet& set, int heuristic) {
  Packing result;
  std::vector<stbrp_rect> pending;
  for (const Size& s : set.sizes) pending.push_back({0, s.width, s.height, 0, 0, 0});
  StbBin bin(set.bin, heuristic);
  // Ends because every rectangle fits into an empty bin, so each pass places at least one. A
  // rectangle larger than the bin would stay pending for ever.
  while (!pending.empty()) {
    bin.reset();
    result.openBin();
    bin.pack(pending);
    std::vector<stbrp_rect> left;
    for (const stbrp_rect& r : pending) {
      if (r.was_packed)
        result.add(r.w, r.h);
      else
        left.push_back({0, r.w, r.h, 0, 0, 0});
    }
    // The leftovers become the next batch, and stb sorts them afresh.
    pending.swap(left);
  }
  return result;
}

template <typename Pack>
void runPacking(benchmark::State& state, const RectSet& set, Pack pack) {
  // Outside the loop so that the last result can feed the counters; the packing comes out the same
  // in every iteration.
  Packing packing;
  for (auto _ : state) {
    packing = pack(set);
    benchmark::DoNotOptimize(packing);
  }
  state.counters["occupancy"] = packing.occupancy(set.bin);
  state.counters["fullBinOcc"] = packing.fullBinOccupancy(set.bin);
  state.counters["bins"] = packing.bins();
}

// The sortHeight in both names matters only to the batch runs.
constexpr int kBottomLeft = STBRP_HEURISTIC_Skyline_BL_sortHeight;
constexpr int kBestFit = STBRP_HEURISTIC_Skyline_BF_sortHeight;

void BM_MaxRects_Mixed(benchmark::State& s) { runPacking(s, mixedSet(), packMaxRects); }
void BM_StbOnlineBF_Mixed(benchmark::State& s) {
  // The lambda fixes the heuristic, since runPacking() calls its packer with the set alone.
  runPacking(s, mixedSet(), [](const RectSet& set) { return packStbOnline(set, kBestFit); });
}
void BM_StbOnlineBL_Mixed(benchmark::State& s) {
  runPacking(s, mixedSet(), [](const RectSet& set) { return packStbOnline(set, kBottomLeft); });
}
void BM_StbBatchBF_Mixed(benchmark::State& s) {
  runPacking(s, mixedSet(), [](const RectSet& set) { return packStbBatch(set, kBestFit); });
}
void BM_MaxRects_Small(benchmark::State& s) { runPacking(s, smallSet(), packMaxRects); }
void BM_StbOnlineBF_Small(benchmark::State& s) {
  runPacking(s, smallSet(), [](const RectSet& set) { return packStbOnline(set, kBestFit); });
}
void BM_StbOnlineBL_Small(benchmark::State& s) {
  runPacking(s, smallSet(), [](const RectSet& set) { return packStbOnline(set, kBottomLeft); });
}
void BM_StbBatchBF_Small(benchmark::State& s) {
  runPacking(s, smallSet(), [](const RectSet& set) { return packStbBatch(set, kBestFit); });
}

BENCHMARK(BM_MaxRects_Mixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StbOnlineBF_Mixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StbOnlineBL_Mixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StbBatchBF_Mixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MaxRects_Small)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StbOnlineBF_Small)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StbOnlineBL_Small)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StbBatchBF_Small)->Unit(benchmark::kMicrosecond);

void printSummary(const bench::TimingReporter& timing, const RectSet& set, const char* suffix) {
  // Joins the prefix and the suffix, such as "BM_MaxRects_" and "Mixed", and gives 0 for a
  // benchmark that did not run.
  auto time = [&](const char* name) {
    auto it = timing.nanoseconds.find(std::string(name) + suffix);
    return it == timing.nanoseconds.end() ? 0.0 : it->second;
  };
  const double ours = time("BM_MaxRects_");
  struct Row {
    const char* label;
    Packing packing;
    // Our time over that packer's, so above 1 ours is slower: 300 against 100 prints 3.00.
    double ratio;
  };
  const Row rows[] = {
      {"ours (MaxRects short-side fit)", packMaxRects(set), 1},
      {"stb one by one, best fit", packStbOnline(set, kBestFit), ours / time("BM_StbOnlineBF_")},
      {"stb one by one, bottom-left", packStbOnline(set, kBottomLeft), ours / time("BM_StbOnlineBL_")},
      {"stb batch sorted, best fit", packStbBatch(set, kBestFit), ours / time("BM_StbBatchBF_")},
  };
  std::printf("%s\n", set.name);
  for (const Row& row : rows)
    std::printf("  %-32s occupancy %.4f, full bins %.4f, %2d bins, time ours/this %.2f\n", row.label,
                row.packing.occupancy(set.bin), row.packing.fullBinOccupancy(set.bin), row.packing.bins(),
                row.ratio);
}

}  // namespace

int main(int argc, char** argv) {
  bench::TimingReporter reporter(bench::TimingReporter::Key::functionOrMedian);
  // A failed start ends here with 1, before any summary is printed.
  if (!bench::runBenchmarks(argc, argv, reporter)) return 1;
  printSummary(reporter, mixedSet(), "Mixed");
  printSummary(reporter, smallSet(), "Small");
  return 0;
}
