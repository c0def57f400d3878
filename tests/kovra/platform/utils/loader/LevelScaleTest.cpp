#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "kovra/platform/core/LevelTestSupport.hpp"
#include "kovra/platform/utils/loader/KP_LevelFile.hpp"

namespace {

struct PerObject {
  double small, large;
};

// Microseconds per object of each size, the best of five runs; the two sizes take turns, so a
// busy moment of the machine (tests run side by side) slows both, not one.
struct WideLevel {
  int objects;
  std::string text = leveltest::wideLevel(objects);
};

template <class Run>
PerObject perObject(const WideLevel& small, const WideLevel& large, Run&& run) {
  const auto timed = [&](const WideLevel& level) {
    const auto start = std::chrono::steady_clock::now();
    run(level.text);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count() / level.objects;
  };
  PerObject best{1e300, 1e300};
  for (int attempt = 0; attempt < 5; ++attempt) {
    best.small = std::min(best.small, timed(small));
    best.large = std::min(best.large, timed(large));
  }
  return best;
}

class LevelScale : public leveltest::Level {};

TEST_F(LevelScale, ReadingAndLoadingCostTheSamePerObjectAtTenTimesTheSiblings) {
  const WideLevel small{2000}, large{20000};
  const PerObject read =
      perObject(small, large, [](const std::string& text) { KP_LevelFile::read(text, "level.xml"); });
  const PerObject load = perObject(small, large, [&](const std::string& text) {
    game->openLevel(text, 1);
    game->clear();
  });
  const double readSmall = read.small, readLarge = read.large;
  const double loadSmall = load.small, loadLarge = load.large;
  std::printf("read: %.2f us per object at 2,000, %.2f at 20,000 (x%.2f)\n", readSmall, readLarge,
              readLarge / readSmall);
  std::printf("load: %.2f us per object at 2,000, %.2f at 20,000 (x%.2f)\n", loadSmall, loadLarge,
              loadLarge / loadSmall);
  // Linear costs the same per object; a cost that grows with the siblings costs ten times as
  // much at ten times the count. A busy machine (tests run side by side) adds noise, not tenfold.
  EXPECT_LT(readLarge, 4 * readSmall);
  EXPECT_LT(loadLarge, 4 * loadSmall);
}

}  // namespace
