#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/GameTestSupport.hpp"
#include "game/objects/Enemy.hpp"

namespace {

using gametest::GameTest;

// The hash every build must give for the scripted run below. Any change of the physics or of
// the gameplay that moves the hero or an enemy by a bit changes it: check the change is meant,
// then pin the value the failing test prints.
constexpr std::uint64_t kPinnedRunHash = 11419200697325799146ull;

// One scripted play of the busy level: runs, jumps, turns and places blocks, frame by frame.
class Determinism : public GameTest {
 protected:
  struct Sample {
    double heroX, heroY;
    std::vector<double> enemies;
    friend bool operator==(const Sample&, const Sample&) = default;
  };

  std::vector<Sample> run() {
    open("busy.xml");
    std::vector<Sample> samples;
    for (int frame = 0; frame < 400; ++frame) {
      game->rightKey = (frame >= 10 && frame < 150) || frame >= 260;
      game->leftKey = frame >= 180 && frame < 240;
      game->upKey = frame % 70 == 40;
      if (frame % 25 == 5 && frame < 300)
        controller->mouseDown(((frame / 25) % 18 + 1) * 52 + 26, 9 * 52 + 26);
      frames(1);
      Sample s{Hero::pos.x, Hero::pos.y, {}};
      for (Enemy* e : objects<Enemy>()) {
        s.enemies.push_back(e->x());
        s.enemies.push_back(e->y());
      }
      samples.push_back(std::move(s));
    }
    game->clear();
    return samples;
  }

  static std::uint64_t hash(const std::vector<Sample>& samples) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the bit patterns
    const auto mix = [&](double value) {
      const auto bits = std::bit_cast<std::uint64_t>(value);
      for (int i = 0; i < 8; ++i) {
        h ^= (bits >> (8 * i)) & 0xFF;
        h *= 1099511628211ull;
      }
    };
    for (const Sample& s : samples) {
      mix(s.heroX);
      mix(s.heroY);
      for (double v : s.enemies) mix(v);
    }
    return h;
  }
};

TEST_F(Determinism, TheSameLevelAndInputsGiveTheSamePositionsEveryRunAndThePinnedHash) {
  const std::vector<Sample> first = run();
  // A second game: a level rebuilt in the same physics space is not bit for bit the same run (the
  // engine numbers its shapes on, and their numbers order its contacts).
  TearDown();
  SetUp();
  const std::vector<Sample> second = run();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  // The run did what it is for: the hero moved and died or lived, blocks stood, enemies moved.
  EXPECT_NE(first.front().heroX, first.back().heroX);
  const std::uint64_t actual = hash(first);
  EXPECT_EQ(actual, kPinnedRunHash) << "the run's hash is " << actual << " (0x" << std::hex << actual << ")";
}

}  // namespace
