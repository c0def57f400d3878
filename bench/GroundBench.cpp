// Redrawing and laying the auto-tiled ground against the framework's compound tile view doing
// the same cells (a tiling texture under one art part). A ground view that already has its
// images only swaps textures and rewrites corners, so after a warm-up its redraw must not
// allocate; laying a room redraws each new tile and its ground neighbours.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/assets/ArtClasses.hpp"
#include "game/assets/Assets.hpp"
#include "game/materials/GroundMaterial.hpp"
#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/map/KP_CompoundTileMaterial.hpp"
#include "kovra/platform/map/KP_ITileView.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/gpu/GpuContext.hpp"
#include "runtime/stage/Stage.hpp"
#include "runtime/stage/sdl/Window.hpp"
#include "support/AllocationCounter.hpp"
#include "support/TimingReporter.hpp"

namespace {

// Lays and redraws one fixed room with each of two tile materials, in a headless 64 by 64 window,
// and counts time and heap allocations per tile. main builds the shared Gpu first; each benchmark
// then hands one of the Materials to redraw() or layRoom(), which put its tiles into a Room of
// their own. Both leave their allocation figure in a map under the benchmark's name, and main
// prints it after the run beside the time ratios from the reporter. The name strings must
// therefore match the names of the benchmark functions.
struct Gpu {
  Gpu() : window(stage, rt::Window::headlessOptions(64, 64)), context(window) {
    KP_GpuAssets::setContext(&context);
    for (const std::string& name : Assets::TILES) {
      const int size = name == "Texture_1" ? 208 : name == "StonesZone" ? 104 : 52;
      // rfind with position 0 can match only at the start, so this is a prefix test: names
      // beginning with "Grass" get a strip 16 high instead of a square.
      rt::BitmapData picture(size, name.rfind("Grass", 0) == 0 ? 16 : size, 0xFF336699);
      KP_GpuAssets::createTexture(name, picture);
    }
    KP_View::gpuMode = true;
    options.roomCols = 20;
    options.roomRows = 15;
    options.cellSize = 52;
    options.init();
  }
  // Members are built in this order and each needs the one before it: the stage takes the hub, the
  // window the stage, the context the window.
  rt::FrameHub hub;
  rt::Stage stage{hub};
  rt::Window window;
  rt::gpu::GpuContext context;
  KP_MapOptions options;
};

Gpu& gpu() {
  static Gpu* g = new Gpu;  // lives to the end of the program
  return *g;
}

// A level-like room: a floor three cells deep with a gap, two platforms, stones here and there.
const std::vector<std::string> kRoom = {
    "....................", "....................", "....................", "....................",
    "...AAAA.............", "....................", "..........AAAAAA....", "....................",
    "....................", "AAA.........AAA.....", "....................", "....................",
    "AAAAAAAIAAA..AAAAAAA", "AAAAIAAAAAA..AAAAIAA", "AAAAAAAAAAAAAAAAAAAA",
};

struct Room {
  explicit Room(KP_SimpleTileMaterial& material) : material(material) {
    room = KP_Room::create(0, 0);
    room->initTiles(gpu().options.roomCols, gpu().options.roomRows);
    room->initPosition(gpu().options.roomWidth, gpu().options.roomHeight);
  }
  ~Room() { room->dispose(); }
  void lay() {
    // Forgets the old pointers without removing their tiles, so clear() has to come between two
    // calls of lay().
    tiles.clear();
    for (std::uint32_t row = 0; row < kRoom.size(); ++row)
      for (std::uint32_t col = 0; col < kRoom[row].size(); ++col)
        if (kRoom[row][col] != '.') {
          // Any character but a dot makes a tile, and only 'I' makes the ADV_RC shape: row 12,
          // column 7 is one, its neighbours are RC1. The whole plan comes to 72 tiles.
          const std::uint32_t shape =
              kRoom[row][col] == 'I' ? KP_TileShapeType::ADV_RC : KP_TileShapeType::RC1;
          tiles.push_back(material.createTile(room, col, row, shape, 0));
        }
  }
  void clear() {
    for (KP_Tile* tile : tiles) tile->remove();
    tiles.clear();
  }
  KP_SimpleTileMaterial& material;
  KP_Room* room;
  std::vector<KP_Tile*> tiles;
};

// The two materials share one KP_MapOptions, the one inside gpu(), which is never destroyed, so
// the pointers they keep stay valid.
struct Materials {
  Materials() : ground(ArtClasses::byName("Texture_1"), "Ground_1", "A"), compound("Compound", "B", true) {
    ground.mapOptions = compound.mapOptions = &gpu().options;
    compound.setTexture(ArtClasses::byName("Texture_1"));
    // RC1 and ADV_RC are the two shapes that lay() asks for; both get the same art here.
    compound.addTiles(KP_TileShapeType::RC1, {std::vector<KP_ArtRef>{std::string("Ground_F")}});
    compound.addTiles(KP_TileShapeType::ADV_RC, {std::vector<KP_ArtRef>{std::string("Ground_F")}});
  }
  GroundMaterial ground;
  KP_CompoundTileMaterial compound;
};

Materials& materials() {
  static Materials* m = new Materials;
  return *m;
}

// Keyed by benchmark name; a repeated benchmark overwrites its entry, so the last run is the one
// printed.
std::map<std::string, double> allocationsPerTile;

void redraw(benchmark::State& state, const char* name, KP_SimpleTileMaterial& material) {
  Room room(material);
  room.lay();
  for (KP_Tile* tile : room.tiles) tile->update();  // warm-up
  // Read after the tiles were laid and updated once, so that first-time allocations stay out of
  // the figure.
  const long long before = bench::allocationCount();
  for (auto _ : state)
    for (KP_Tile* tile : room.tiles) tile->update();
  // Averaged over each single tile update: 144 allocations in 1000 passes over 72 tiles would give
  // 0.002.
  allocationsPerTile[name] =
      double(bench::allocationCount() - before) / (double(state.iterations()) * double(room.tiles.size()));
  state.SetItemsProcessed(state.iterations() * std::int64_t(room.tiles.size()));
  // The tiles are removed while the room still exists; its destructor disposes it right after.
  room.clear();
}

// Times laying and removing together: the cells must be empty again before the next lay(), and the
// removed tiles refill the pools it draws on.
void layRoom(benchmark::State& state, const char* name, KP_SimpleTileMaterial& material) {
  Room room(material);
  room.lay();
  room.clear();  // warm-up: fills the pools
  const long long before = bench::allocationCount();
  std::size_t tiles = 0;
  for (auto _ : state) {
    room.lay();
    // Counted between lay() and clear(), because clear() empties the vector.
    tiles += room.tiles.size();
    room.clear();
  }
  allocationsPerTile[name] = double(bench::allocationCount() - before) / double(tiles);
  state.SetItemsProcessed(std::int64_t(tiles));
}

void BM_GroundRedraw(benchmark::State& state) { redraw(state, "BM_GroundRedraw", materials().ground); }
void BM_CompoundRedraw(benchmark::State& state) { redraw(state, "BM_CompoundRedraw", materials().compound); }
void BM_GroundLayRoom(benchmark::State& state) { layRoom(state, "BM_GroundLayRoom", materials().ground); }
void BM_CompoundLayRoom(benchmark::State& state) {
  layRoom(state, "BM_CompoundLayRoom", materials().compound);
}

// A shared machine is noisy: each benchmark is repeated and its median stands for it.
BENCHMARK(BM_GroundRedraw)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_CompoundRedraw)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_GroundLayRoom)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_CompoundLayRoom)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a driver the caller has already set. It must come before gpu(),
  // which opens the window.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Initialize takes its own flags out of argv, so whatever is left over is an unknown argument
  // and ends the program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Built here so that creating the window and textures falls in no benchmark's time.
  gpu();
  bench::TimingReporter reporter(bench::TimingReporter::Key::functionOrMedian);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The map's operator[] gives 0 for a benchmark that a filter left out, so its row reads 0.000.
  for (const char* name : {"BM_GroundRedraw", "BM_CompoundRedraw", "BM_GroundLayRoom", "BM_CompoundLayRoom"})
    std::printf("%-20s %.3f allocations per tile after warm-up\n", name, allocationsPerTile[name]);
  // Below 1 the ground is the faster: 30 against 40 prints 0.75. A peer that did not run reads as
  // 0 and its row is skipped, which also avoids dividing by zero.
  for (const auto& [ground, peer] :
       {std::pair<const char*, const char*>{"BM_GroundRedraw", "BM_CompoundRedraw"},
        {"BM_GroundLayRoom", "BM_CompoundLayRoom"}})
    if (reporter.nanoseconds[peer] > 0)
      std::printf("time %s / %s: %.2f\n", ground, peer,
                  reporter.nanoseconds[ground] / reporter.nanoseconds[peer]);
  return 0;
}
