#include <algorithm>
#include <chrono>
#include <cstdio>

#include "kovra/platform/core/LevelTestSupport.hpp"
#include "kovra/platform/utils/loader/KP_LevelFile.hpp"

namespace {

// Microseconds per object, the best of three runs.
template <class Run>
double perObject(int count, Run&& run) {
  double best = 1e300;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / count);
  }
  return best;
}

class LevelScale : public leveltest::Level {};

TEST_F(LevelScale, ReadingAndLoadingCostTheSamePerObjectAtTenTimesTheSiblings) {
  const std::string small = leveltest::wideLevel(2000), large = leveltest::wideLevel(20000);
  const double readSmall = perObject(2000, [&] { KP_LevelFile::read(small, "small.xml"); });
  const double readLarge = perObject(20000, [&] { KP_LevelFile::read(large, "large.xml"); });
  auto load = [&](const std::string& xml) {
    game->openLevel(xml, 1);
    game->clear();
  };
  const double loadSmall = perObject(2000, [&] { load(small); });
  const double loadLarge = perObject(20000, [&] { load(large); });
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
