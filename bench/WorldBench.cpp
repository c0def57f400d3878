// Re-filing moving objects in the objects grid, the way the objects camera does every frame for
// the objects whose physics runs off stage, against the same grid kept as plain vectors of
// objects per cell; and moving objects between the game's update lists against std::list splices.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "kovra/platform/data/KP_ObjectList.hpp"
#include "kovra/platform/data/KP_ObjectsGrid.hpp"
#include "kovra/platform/display/KP_Layer.hpp"
#include "kovra/platform/map/KP_Map.hpp"
#include "kovra/platform/objects/KP_WorldStore.hpp"
#include "support/TimingReporter.hpp"

namespace {

constexpr int kObjects = 200;
constexpr double kStep = 37;  // pixels per move: objects cross cell edges now and then

class Mover : public KP_GameObject {
  KOVRA_CLASS("bench.objects::Mover", KP_GameObject)
};

struct World {
  KP_MapOptions options;
  KP_Layer layer{"Dynamic_Front", "objects"};
  std::vector<Mover*> movers;

  World() {
    options.roomCols = 20;
    options.roomRows = 15;
    options.cellSize = 52;
    options.objectsCellSize = KP_Size(1040, 780);
    options.init();
    for (int i = 0; i < kObjects; ++i) {
      Mover* m = KP_GameObject::make<Mover>();
      m->constructor(&layer);
      m->setPosition((i * 97) % 3000, (i * 53) % 2300);
      movers.push_back(m);
    }
  }
  ~World() { KP_WorldStore::destroyAll(); }

  // Where a mover goes on move `n`, within the 3 by 3 rooms.
  static double xAt(int i, int n) { return (i * 97 + n * kStep) - 3000 * int((i * 97 + n * kStep) / 3000); }
  static double yAt(int i, int n) { return (i * 53 + n * kStep) - 2300 * int((i * 53 + n * kStep) / 2300); }
};

// The baseline grid: a vector of objects per cell, searched and erased on every re-file; each
// object's cells are kept beside it (by its index), as the grid's pointer nodes are.
struct VectorGrid {
  std::int32_t cols = 3, rows = 3;
  std::vector<std::vector<KP_GameObject*>> cells = std::vector<std::vector<KP_GameObject*>>(9);
  std::vector<std::vector<std::size_t>> filed = std::vector<std::vector<std::size_t>>(kObjects);

  void remove(std::size_t index, KP_GameObject* o) {
    for (std::size_t cell : filed[index]) std::erase(cells[cell], o);
    filed[index].clear();
  }
  void add(std::size_t index, KP_GameObject* o) {
    const KP_Bounds& b = *o->bounds;
    const std::int32_t lastCol = std::min(KP_ObjectsGrid::cellOf(b.right, 1040), cols - 1);
    const std::int32_t lastRow = std::min(KP_ObjectsGrid::cellOf(b.bottom, 780), rows - 1);
    for (std::int32_t c = KP_ObjectsGrid::cellOf(b.left, 1040); c <= lastCol; ++c)
      for (std::int32_t r = KP_ObjectsGrid::cellOf(b.top, 780); r <= lastRow; ++r) {
        cells[std::size_t(c * rows + r)].push_back(o);
        filed[index].push_back(std::size_t(c * rows + r));
      }
  }
};

void BM_GridRefile(benchmark::State& state) {
  World world;
  KP_Map map(world.options);
  map.init(3, 3);
  KP_ObjectsGrid grid(world.options);
  grid.init(map);
  for (Mover* m : world.movers) grid.setObject(m);
  int n = 0;
  for (auto _ : state) {
    ++n;
    for (int i = 0; i < kObjects; ++i) {
      Mover* m = world.movers[std::size_t(i)];
      m->setX(World::xAt(i, n));
      m->setY(World::yAt(i, n));
      m->removePointers();
      m->updateBounds();
      grid.setObject(m);
    }
    benchmark::DoNotOptimize(grid.objects.data());
  }
  map.clear();
}

void BM_VectorGridRefile(benchmark::State& state) {
  World world;
  VectorGrid grid;
  for (std::size_t i = 0; i < world.movers.size(); ++i) grid.add(i, world.movers[i]);
  int n = 0;
  for (auto _ : state) {
    ++n;
    for (int i = 0; i < kObjects; ++i) {
      Mover* m = world.movers[std::size_t(i)];
      m->setX(World::xAt(i, n));
      m->setY(World::yAt(i, n));
      grid.remove(std::size_t(i), m);
      m->updateBounds();
      grid.add(std::size_t(i), m);
    }
    benchmark::DoNotOptimize(grid.cells.data());
  }
}

// Every object moves from the dynamic list to the static one and back.
void BM_ObjectListMoves(benchmark::State& state) {
  World world;
  KP_ObjectList dynamicObjects("dynamicObjects"), staticObjects("staticObjects");
  for (Mover* m : world.movers) dynamicObjects.addItem(m);
  for (auto _ : state) {
    for (Mover* m : world.movers) staticObjects.addItem(m);
    for (Mover* m : world.movers) dynamicObjects.addItem(m);
    benchmark::DoNotOptimize(dynamicObjects.firstItem);
  }
}

// The same moves with each object's list position and list kept beside it (by its index).
void BM_StdListSplices(benchmark::State& state) {
  World world;
  std::list<KP_GameObject*> dynamicObjects, staticObjects;
  std::vector<std::list<KP_GameObject*>::iterator> where;
  std::vector<bool> isDynamic(kObjects, true);
  for (Mover* m : world.movers) where.push_back(dynamicObjects.insert(dynamicObjects.begin(), m));
  auto move = [&](std::size_t i, bool toDynamic) {
    auto& from = isDynamic[i] ? dynamicObjects : staticObjects;
    auto& to = toDynamic ? dynamicObjects : staticObjects;
    to.splice(to.begin(), from, where[i]);
    isDynamic[i] = toDynamic;
  };
  for (auto _ : state) {
    for (std::size_t i = 0; i < kObjects; ++i) move(i, false);
    for (std::size_t i = 0; i < kObjects; ++i) move(i, true);
    benchmark::DoNotOptimize(dynamicObjects.front());
  }
}

BENCHMARK(BM_GridRefile);
BENCHMARK(BM_VectorGridRefile);
BENCHMARK(BM_ObjectListMoves);
BENCHMARK(BM_StdListSplices);

}  // namespace

int main(int argc, char** argv) {
  bench::TimingReporter reporter;
  if (!bench::runBenchmarks(argc, argv, reporter)) return 1;
  auto ratio = [&](const char* ours, const char* peer) {
    const double p = reporter.nanoseconds[peer];
    return p > 0 ? reporter.nanoseconds[ours] / p : 0.0;
  };
  std::printf(
      "time ours/peer for %d objects: grid re-filing %.2f (vector cells), list moves %.2f (std::list)\n",
      kObjects, ratio("BM_GridRefile", "BM_VectorGridRefile"),
      ratio("BM_ObjectListMoves", "BM_StdListSplices"));
  return 0;
}
