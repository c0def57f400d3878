// A running frame of the game (the hero's control, object updates, the physics step and its
// collision rules, the cameras, the clips and the tweener) in a busy room: the hero, eight
// enemies, thirty placed blocks, a box and six coins. Printed against the 16.7 ms frame budget
// and against the physics step alone, measured in the same run, with the allocations per frame
// in steady play.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "game/GameTestSupport.hpp"
#include "game/objects/blocks/Block.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/physics/Space.hpp"
#include "support/AllocationCounter.hpp"
#include "support/TimingReporter.hpp"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr int kBlocks = 30;
constexpr int kFramesPerBuild = 300;

struct World {
  viewtest::BackEnd backEnd{true};
  std::unique_ptr<Game> game;
  std::string level = gametest::levelFile("busy.xml");
  World() {
    rt::DebugLog::setEcho(false);
    gametest::registerGameArt();
    game = std::make_unique<Game>();
    game->constructor(std::make_unique<gametest::TestCore>(), std::make_unique<MapOptions>(),
                      std::make_unique<PhysicOptions>());
    game->setController(std::make_unique<GameController>());
    viewtest::Gpu::get().stage().addChild(game->gpuView());
  }
  // A new build with its thirty blocks in three rows of air, the hero running right.
  void build() {
    game->openLevel(level, 1);
    game->startGame();
    for (int i = 0; i < kBlocks; ++i) {
      game->moveCursor((i % 15 + 3) * 52 + 26, (i / 15 * 2 + 4) * 52 + 26);
      game->pressCursor();
    }
    game->rightKey = true;
    frame();
  }
  void frame() { rt::FrameHub::main().tick(); }
  static int placedBlocks() {
    int count = 0;
    for (std::uint32_t id = 1; id < KP_GameObject::lastID(); ++id)
      count += dynamic_cast<Block*>(KP_GameObject::getObjectByID(id)) != nullptr;
    return count;
  }
};

World& world() {
  static World* made = new World;
  return *made;
}

double allocationsPerFrame = 0;
long long framesAllocating = 0;
long long framesCounted = 0;
double allocationsPerStep = 0;
int blocksPlaced = 0;

void BM_GameFrame(benchmark::State& state) {
  World& w = world();
  w.build();
  blocksPlaced = w.placedBlocks();
  int frame = 0;
  long long allocations = 0;
  long long counted = 0;
  for (auto _ : state) {
    if (++frame % kFramesPerBuild == 0) {
      state.PauseTiming();
      w.build();
      state.ResumeTiming();
      continue;
    }
    // The hero runs left and right; steady play is counted after each build's first 30 frames.
    w.game->rightKey = frame % 120 < 60;
    w.game->leftKey = !w.game->rightKey;
    const long long before = bench::allocationCount();
    w.frame();
    if (frame % kFramesPerBuild > 30) {
      const long long made = bench::allocationCount() - before;
      allocations += made;
      framesAllocating += made > 0;
      ++counted;
    }
  }
  allocationsPerFrame = counted > 0 ? double(allocations) / double(counted) : 0;
  framesCounted = counted;
  state.counters["allocs/frame"] = allocationsPerFrame;
  state.counters["bodies"] = double(w.game->physicSpace->bodies().size());
  w.game->clear();
}

void BM_PhysicsStepAlone(benchmark::State& state) {
  World& w = world();
  w.build();
  w.game->pauseGame();
  int step = 0;
  long long allocations = 0;
  long long counted = 0;
  for (auto _ : state) {
    if (++step % kFramesPerBuild == 0) {
      state.PauseTiming();
      w.build();
      w.game->pauseGame();
      state.ResumeTiming();
      continue;
    }
    const long long before = bench::allocationCount();
    w.game->physicSpace->step();
    if (step % kFramesPerBuild > 30) {
      allocations += bench::allocationCount() - before;
      ++counted;
    }
  }
  allocationsPerStep = counted > 0 ? double(allocations) / double(counted) : 0;
  state.counters["allocs/step"] = allocationsPerStep;
  w.game->clear();
}

BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bench::TimingReporter reporter;
  if (!bench::runBenchmarks(argc, argv, reporter)) return 1;
  const double frameMs = reporter.nanoseconds["BM_GameFrame"] / 1e6;
  const double stepMs = reporter.nanoseconds["BM_PhysicsStepAlone"] / 1e6;
  std::printf("busy room (hero, 8 enemies, %d placed blocks, a box, 6 coins), frame budget %.1f ms:\n",
              blocksPlaced, kFrameBudgetMs);
  std::printf(
      "  running frame: %.3f ms = %.1f%% of the budget; %.2f times the physics step alone (%.3f ms)\n",
      frameMs, 100 * frameMs / kFrameBudgetMs, stepMs > 0 ? frameMs / stepMs : 0.0, stepMs);
  // Frames allocate only where something is made: a ragdoll, an enemy's burst, a pair of bodies
  // meeting for the first time.
  std::printf(
      "  allocations per frame in steady play: %.2f on average; %lld of %lld frames allocate at all (the "
      "physics step alone: %.2f)\n",
      allocationsPerFrame, framesAllocating, framesCounted, allocationsPerStep);
  return 0;
}
