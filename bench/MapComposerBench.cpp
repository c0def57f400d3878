// A full 20 by 15 room of mixed tiles: composed into merged outline bodies against one body per
// tile (both through the map), then 600 game steps of a few bodies resting on each build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/map/KP_ITileView.hpp"
#include "kovra/platform/map/KP_Map.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "runtime/gpu/Container.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Space.hpp"

namespace {

using S = KP_TileShapeType;
using rt::physics::Vec2;

// Builds the bodies of one generated room with the shape composer on and off, and times both the
// building and the physics steps on the result. RoomScene lays the tiles, its build() has the map
// turn them into the room's bodies, and Stepping puts those bodies into a space of its own
// together with a few moving ones. A scene must be built before a Stepping is made from it, and
// must outlive it. The registered benchmarks go through composeOrPerTile() and stepOn(); main then
// measures again by itself with measure(), and its printed summary rests on those runs alone.
constexpr int kSteps = 600;
constexpr int kDynamic = 8;

// A tile view that draws nothing: the bench measures physics, not pictures.
class BlankTileView : public rt::gpu::Container, public KP_ITileView, public rt::Pooled {
 public:
  // One free list serves both materials: createTileView() takes views from it and dispose() gives
  // them back.
  static rt::FreeList<BlankTileView>& pool() {
    static rt::NoDestroy<rt::FreeList<BlankTileView>> views;
    return *views;
  }
  void redraw(KP_Tile&) override {}
  void setPosition(std::int32_t px, std::int32_t py) override {
    setX(px);
    setY(py);
  }
  void dispose() override {
    // Detached before it is pooled, or a view handed out again would still hang under its old
    // parent.
    removeFromParent();
    pool().push(this);
  }
  // One full cell, matching the cell size of 52, whatever the tile's shape.
  rt::Rectangle rect() const override { return {0, 0, 52, 52}; }
  // The qualified name matters: a plain alpha() would call this override again without end.
  double alpha() const override { return rt::gpu::Container::alpha(); }
  void setAlpha(double value) override { rt::gpu::Container::setAlpha(value); }
};

class BenchMaterial : public KP_SimpleTileMaterial {
 public:
  BenchMaterial(const char* name, const char* code, const KP_MapOptions& options)
      : KP_SimpleTileMaterial(name, code, true) {
    // Only the address is kept, so the options must outlive the material.
    mapOptions = &options;
  }

 protected:
  void createTileView(KP_Tile* tile) override { tile->gpuView = BlankTileView::pool().take(); }
};

// A level-like room: a two-row floor, walls, platforms with slopes, and spikes in half cells;
// more than half of the other cells filled at random with every shape, some also with spikes.
struct RoomScene {
  // Declared before the materials and the map, which are all given these options, so it is built
  // first and destroyed last.
  KP_MapOptions options;
  BenchMaterial ground{"Ground_1", "A", options};
  BenchMaterial spikes{"Spikes", "D", options};
  std::unique_ptr<KP_Map> map;
  KP_Room* room = nullptr;
  std::size_t tiles = 0;

  explicit RoomScene(bool composed) {
    KP_View::gpuMode = true;
    options.roomCols = 20;
    options.roomRows = 15;
    options.cellSize = 52;
    // The only setting in which the two kinds of scene differ; the tiles are the same.
    options.useShapeComposer = composed;
    options.init();
    spikes.isFluid = true;
    map = std::make_unique<KP_Map>(options);
    map->init(1, 1);
    room = map->addRoom(0, 0);
    // The fixed seed, and draws that depend only on the cell, give both scenes the same tiles. The
    // distributions are not specified bit for bit, so another standard library may lay a different
    // room.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> percent(0, 99);
    // Both ends are included, so shape 0 is never drawn.
    std::uniform_int_distribution<std::uint32_t> anyShape(1, S::TOTAL_SHAPES - 1);
    for (std::uint32_t c = 0; c < 20; ++c) {
      for (std::uint32_t r = 0; r < 15; ++r) {
        const bool floor = r >= 13, wall = c == 0 || c == 19;
        const bool platform = (r == 6 && c >= 4 && c <= 9) || (r == 9 && c >= 12 && c <= 16);
        if (floor || wall || platform) {
          add(ground, c, r, S::RC1);
        } else if ((r == 5 && c == 3) || (r == 8 && c == 11)) {
          // One slope up and to the left of each platform's first cell: (3, 5) for the platform
          // starting at (4, 6), and (11, 8) for (12, 9).
          add(ground, c, r, S::TR1);
        } else if (percent(random) < 55) {
          // Of the cells not fixed above, 55 in 100 are filled: half of those with RC1, the rest
          // with any shape, which may be RC1 again.
          add(ground, c, r, percent(random) < 50 ? S::RC1 : anyShape(random));
        }
        if (r == 12 && c >= 6 && c <= 8) add(spikes, c, r, S::RH2);
        // This row range excludes row 12 above, so a cell gets at most one spike tile, beside at
        // most one ground tile.
        if (r < 12 && percent(random) < 8) add(spikes, c, r, percent(random) < 50 ? S::RV1 : S::RH1);
      }
    }
  }
  // Clears the map while the materials and options are still alive.
  ~RoomScene() { map->clear(); }

  void add(BenchMaterial& material, std::uint32_t c, std::uint32_t r, std::uint32_t shape) {
    material.createTile(room, c, r, shape, 0);
    ++tiles;
  }
  // Replaces the room's bodies, so a Stepping has to be made after the last build.
  void build() { map->createRoomPhysic(*room); }
  std::size_t shapes() const {
    std::size_t count = 0;
    for (const auto& body : room->bodies()) count += body->shapes().size();
    return count;
  }
};

// The built room in a space with a few balls and boxes resting on its floor.
struct Stepping {
  rt::physics::Space space{{{0, 980}, 10, 1.0 / 50}};
  std::vector<std::unique_ptr<rt::physics::Body>> dynamic;

  explicit Stepping(RoomScene& scene) {
    // These bodies still belong to the scene's room; only the moving ones are owned here.
    for (const auto& body : scene.room->bodies()) space.addBody(*body);
    for (int k = 0; k < kDynamic; ++k) {
      // The centres run from x = 120 to 855, between the walls that end at 52 and begin at 988.
      // They start at y = 646, 30 above the floor's top edge at 676.
      auto body = std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody,
                                                      Vec2{120.0 + 105 * k, 13 * 52 - 30});
      body->addShape(k % 2 ? rt::physics::Shape::box(40, 40) : rt::physics::Shape::circle(20));
      space.addBody(*body);
      dynamic.push_back(std::move(body));
    }
  }
  // The vector is destroyed before the space, so without this the space would still refer to freed
  // bodies.
  ~Stepping() {
    for (auto& body : dynamic) space.removeBody(*body);
  }
};

void composeOrPerTile(benchmark::State& state, bool composed) {
  RoomScene scene(composed);
  for (auto _ : state) {
    scene.build();  // a second build clears the first bodies before it makes new ones
    benchmark::ClobberMemory();
  }
  state.counters["bodies"] = double(scene.room->bodyCount());
  state.counters["shapes"] = double(scene.shapes());
  state.counters["tiles"] = double(scene.tiles);
}
void BM_ComposeRoom(benchmark::State& state) { composeOrPerTile(state, true); }
void BM_BodyPerTile(benchmark::State& state) { composeOrPerTile(state, false); }

// One iteration is all 600 steps. Each starts from a fresh space with the bodies back at their
// starting places, and making and dropping that space is kept out of the time.
void stepOn(benchmark::State& state, bool composed) {
  RoomScene scene(composed);
  scene.build();
  for (auto _ : state) {
    state.PauseTiming();
    auto stepping = std::make_unique<Stepping>(scene);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) stepping->space.step();
    state.PauseTiming();
    stepping.reset();
    state.ResumeTiming();
  }
  state.counters["bodies"] = double(scene.room->bodyCount());
}
void BM_StepsOnComposed(benchmark::State& state) { stepOn(state, true); }
void BM_StepsOnBodyPerTile(benchmark::State& state) { stepOn(state, false); }

BENCHMARK(BM_ComposeRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BodyPerTile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepsOnComposed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepsOnBodyPerTile)->Unit(benchmark::kMillisecond);

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The fastest of alternating runs, so that load from elsewhere weighs on both sides alike.
struct Side {
  // Larger than any real time, so the first std::min takes the measured value.
  double build = 1e300;
  double steps = 1e300;
  std::size_t bodies = 0;
  std::size_t shapes = 0;
  std::size_t tiles = 0;
};

Side measure(bool composed) {
  Side side;
  RoomScene scene(composed);
  // The fastest of 20 builds counts; all but the first also clear the bodies of the build before.
  for (int i = 0; i < 20; ++i) {
    const auto start = std::chrono::steady_clock::now();
    scene.build();
    side.build = std::min(side.build, millisecondsSince(start));
  }
  // Made after the last build, whose bodies are the ones left, and before the clock starts.
  Stepping stepping(scene);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) stepping.space.step();
  side.steps = millisecondsSince(start);
  side.bodies = scene.room->bodyCount();
  side.shapes = scene.shapes();
  side.tiles = scene.tiles;
  return side;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Side composed, perTile;
  for (int round = 0; round < 5; ++round) {
    // Composed runs first, then per tile, in each of the 5 rounds. The best build is thus the
    // fastest of 100, the best stepping the fastest of 5.
    const Side c = measure(true), p = measure(false);
    composed.build = std::min(composed.build, c.build);
    composed.steps = std::min(composed.steps, c.steps);
    perTile.build = std::min(perTile.build, p.build);
    perTile.steps = std::min(perTile.steps, p.steps);
    // The counts are the same in every round, so they are simply overwritten; the tile count is
    // shared by both sides and kept once.
    composed.bodies = c.bodies, perTile.bodies = p.bodies, composed.tiles = c.tiles;
    composed.shapes = c.shapes, perTile.shapes = p.shapes;
  }
  std::printf("room of 20 by 15 cells, %zu tiles with physics:\n", composed.tiles);
  // A ratio below 1 means composing is quicker. The 16 ms limit is only printed: no result changes
  // the exit code.
  std::printf(
      "  composing: %.3f ms per room (limit 16 ms), %zu bodies of %zu shapes; one body per tile: %.3f ms, "
      "%zu bodies, composed/per-tile %.3f\n",
      composed.build, composed.bodies, composed.shapes, perTile.build, perTile.bodies,
      perTile.build > 0 ? composed.build / perTile.build : 0.0);
  std::printf(
      "  %d steps with %d bodies resting on it: composed %.2f ms, one body per tile %.2f ms, "
      "composed/per-tile %.3f\n",
      kSteps, kDynamic, composed.steps, perTile.steps,
      perTile.steps > 0 ? composed.steps / perTile.steps : 0.0);
  return 0;
}
