// Baking the game's three atlases from the real art library at the desktop's scales (game 18/13,
// menus 5/6), measuring, packing and drawing every frame onto the pages, against librsvg drawing
// the same picture frames directly, each into a Cairo surface of its baked size at the same
// scale. Each iteration times both, one after the other. The whole bake must stay well under a
// second. Names the library does not hold yet are left out of both sides and counted.
#include <benchmark/benchmark.h>
#include <librsvg/rsvg.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "game/assets/Assets.hpp"
#include "kovra/platform/textures/KP_DynamicAtlas.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/stage/Clock.hpp"
#include "runtime/stage/FrameHub.hpp"
#include "support/TimingReporter.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using Names = std::vector<std::string>;

// Bakes the atlases anew in every timed iteration, then has librsvg redraw the picture frames
// among them at the baked sizes. An untimed first bake supplies the boxes and scales from which
// the direct side prepares its handles and surfaces. The one-time setup must come before any
// baking, since it installs the main art library that the name filter and the atlases use. Mean
// times and the count of absent names are left in globals for main to print.
const std::string kManifest = std::string(KOVRA_ASSETS) + "/art/library.xml";
// The decimal points matter: in whole numbers 18 / 13 would be 1 and 5 / 6 would be 0.
constexpr double kGameScale = 18.0 / 13, kMenuScale = 5.0 / 6;

// Filled once by Setup and printed by main.
int missingNames = 0;

// Keeps the order of the list. It asks the main library, so that has to be set first.
Names present(const Names& names) {
  Names out;
  for (const std::string& name : names)
    if (rt::ArtLibrary::main().has(name)) out.push_back(name);
  return out;
}

// The loader's three atlases, drawn to their pages without a GPU.
std::vector<std::unique_ptr<KP_DynamicAtlas>> bake() {
  std::vector<std::unique_ptr<KP_DynamicAtlas>> atlases;
  atlases.push_back(std::make_unique<KP_DynamicAtlas>("Assets", "hd", kGameScale, 1, 1));
  atlases.back()->loadFromArray(present(Assets::GAME_ASSETS), true);
  atlases.back()->loadFromArray(present(Assets::TILES), false);
  atlases.push_back(std::make_unique<KP_DynamicAtlas>("GUI", "hd", kMenuScale, 1, 1));
  atlases.back()->loadFromArray(present(Assets::GUI_ASSETS), true);
  atlases.push_back(std::make_unique<KP_DynamicAtlas>("Background", "hd", kGameScale, 0, 0));
  atlases.back()->loadFromArray(present(Assets::BACKGROUNDS));
  // Rendering starts once every atlas has its names. With the clock that Setup installs, each call
  // returns with its atlas finished.
  for (auto& atlas : atlases) atlas->startRendering();
  return atlases;
}

// The picture frames of the baked atlases, drawn by librsvg alone.
struct DirectFrames {
  // The handle is shared by all frames of one file and belongs to the handles map; the target
  // belongs to this frame and is freed by the destructor of DirectFrames.
  struct Frame {
    RsvgHandle* handle;
    std::string layer;  // "#id", or empty for the whole file
    double scale;
    rt::Rectangle box;  // baked pixels about the registration point
    cairo_surface_t* target;
  };

  // Copies what it needs out of the atlases, so they may be destroyed once it returns.
  explicit DirectFrames(const std::vector<std::unique_ptr<KP_DynamicAtlas>>& atlases) {
    pugi::xml_document doc;
    doc.load_file(kManifest.c_str());
    std::string folder = std::filesystem::path(kManifest).parent_path().string();
    std::map<std::string, pugi::xml_node> pictures;
    // The nodes point into doc, which therefore has to live as long as this map.
    for (pugi::xml_node p : doc.child("library").children("picture"))
      pictures[p.attribute("name").value()] = p;
    for (const auto& atlas : atlases)
      for (const auto& child : atlas->childs()) {
        auto found = pictures.find(child->clipName());
        if (found == pictures.end()) {
          // Names that are not pictures in the manifest have no single SVG to draw. Their frames
          // are counted here and left out of the direct drawing, though the bake's time includes
          // them.
          clipFrames += int(child->totalFrames());
          continue;
        }
        std::vector<std::string> ids;
        for (pugi::xml_node f : found->second.children("frame")) ids.push_back(f.attribute("id").value());
        if (ids.empty()) ids.emplace_back();
        RsvgHandle* handle = handleOf(folder + "/" + found->second.attribute("svg").value());
        for (std::size_t i = 0; i < ids.size(); ++i) {
          // Relies on the atlas child having its frames in the manifest's order, both counted from
          // 0.
          rt::Rectangle box = child->boundsVector()[i];
          frames.push_back(
              {handle, ids[i].empty() ? "" : "#" + ids[i], atlas->scaleFactor(), box,
               cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(box.width), int(box.height))});
        }
      }
  }
  // Each surface and handle is released once here, so a DirectFrames is built in place and not
  // copied.
  ~DirectFrames() {
    for (Frame& f : frames) cairo_surface_destroy(f.target);
    for (auto& [path, handle] : handles) g_object_unref(handle);
  }
  RsvgHandle* handleOf(const std::string& path) {
    // The lookup inserts a null entry for a new path, and the reference lets the loaded handle be
    // stored in it. Later calls with that path skip the parsing.
    auto& handle = handles[path];
    if (!handle) {
      handle = rsvg_handle_new_from_file(path.c_str(), nullptr);
      gboolean hasWidth, hasHeight, hasViewBox;
      RsvgLength width, height;
      RsvgRectangle viewBox;
      rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                           &viewBox);
      viewports[handle] = viewBox;
    }
    return handle;
  }
  void draw() {
    for (Frame& f : frames) {
      cairo_surface_flush(f.target);
      std::memset(cairo_image_surface_get_data(f.target), 0,
                  std::size_t(cairo_image_surface_get_stride(f.target)) * std::size_t(f.box.height));
      cairo_surface_mark_dirty(f.target);
      cairo_t* cr = cairo_create(f.target);
      // Cairo applies the later call to the points first, so they are scaled and then shifted by
      // baked pixels. At 18/13 with box.x at -18, a point at x = -13 goes to -18 and then to 0. In
      // the other order the shift would be scaled as well.
      cairo_translate(cr, -f.box.x, -f.box.y);
      cairo_scale(cr, f.scale, f.scale);
      rsvg_handle_render_layer(f.handle, cr, f.layer.empty() ? nullptr : f.layer.c_str(),
                               &viewports[f.handle], nullptr);
      cairo_destroy(cr);
    }
    benchmark::DoNotOptimize(frames.data());
  }

  std::vector<Frame> frames;
  int clipFrames = 0;
  std::map<std::string, RsvgHandle*> handles;
  std::map<RsvgHandle*, RsvgRectangle> viewports;
};

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Setup {
  Setup() {
    rt::ArtLibrary::setMain(rt::ArtLibrary::load(kManifest));
    // A clock that never moves: every run ends inside startRendering.
    rt::FrameHub::main().setClock(std::make_shared<rt::ManualClock>());
    // Each filtered list is a subset of its source, so the difference is never negative.
    for (const Names* list :
         {&Assets::GAME_ASSETS, &Assets::TILES, &Assets::GUI_ASSETS, &Assets::BACKGROUNDS})
      missingNames += int(list->size() - present(*list).size());
  }
};

double bakingSeconds = 0, directSeconds = 0;

void BM_BakeThreeAtlases(benchmark::State& state) {
  // Static because the library may call this function more than once: the art loads once and the
  // missing names are not added up twice.
  static Setup setup;
  DirectFrames direct(bake());
  double baking = 0, drawing = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    // The atlases live to the end of the iteration, so freeing them falls outside both measured
    // spans.
    auto atlases = bake();
    double t = secondsSince(start);
    baking += t;
    // Reports the baking alone. The direct drawing that follows is kept in its own sum.
    state.SetIterationTime(t);
    start = Clock::now();
    direct.draw();
    drawing += secondsSince(start);
    benchmark::DoNotOptimize(atlases.data());
  }
  // A later call overwrites these, leaving the means of the last and longest run.
  bakingSeconds = baking / double(state.iterations());
  directSeconds = drawing / double(state.iterations());
  state.counters["picture_frames"] = double(direct.frames.size());
  state.counters["clip_frames"] = double(direct.clipFrames);
  state.counters["direct_ms"] = directSeconds * 1e3;
}

// Manual time makes the two-second minimum count baking seconds, so the run takes longer by the
// direct drawing.
BENCHMARK(BM_BakeThreeAtlases)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  bench::TimingReporter reporter;
  if (!bench::runBenchmarks(argc, argv, reporter)) return 1;
  // Stays 0 when the benchmark was filtered out, and then nothing is divided or printed. The text
  // built for missing names is a temporary that lives until printf returns.
  if (directSeconds > 0)
    std::printf(
        "game atlases at the desktop scale: bake %.1f ms (limit 1000), direct librsvg %.1f ms, ratio "
        "%.3f%s\n",
        bakingSeconds * 1e3, directSeconds * 1e3, bakingSeconds / directSeconds,
        missingNames ? (" (" + std::to_string(missingNames) + " listed names not in the library yet)").c_str()
                     : "");
  return 0;
}
