// Rasterising the test art: through the art library (an art clip drawn into a BitmapData)
// against librsvg called directly on the same SVG elements into Cairo surfaces of the same
// sizes. Both sides keep their parsed SVGs and their target pictures between iterations and
// clear the target before each drawing.
#include <benchmark/benchmark.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "runtime/art/ArtLibrary.hpp"
#include "runtime/display/BitmapData.hpp"
#include "support/TimingReporter.hpp"

namespace {

// Takes the manifest's frames, measured through art clips, and times two loops that redraw them at
// scale 1 into targets of equal size. One frame list feeds both: the symbol and frame number pose
// a clip for the library, while the file and element id tell librsvg what to draw. Parsing, posing
// and allocating come before the timed loops, which clear and draw. The two times meet in main,
// which prints their ratio without letting it change the exit status.
const std::string kManifest = std::string(KOVRA_FIXTURES) + "/art/library.xml";

// One frame of one picture: where it is, and the picture it is drawn into.
struct Frame {
  std::string symbol, svg, id;
  int frame;
  rt::Rectangle box;  // strokes included
  int width, height;
};

// Reads the manifest itself for file names and element ids, and gets each box from a posed clip.
// The result holds plain values, so the library may be gone afterwards, as it is in
// BM_DirectLibrsvg.
std::vector<Frame> framesOfTheManifest(const rt::ArtLibrary& library) {
  pugi::xml_document doc;
  doc.load_file(kManifest.c_str());
  std::string folder = std::filesystem::path(kManifest).parent_path().string();
  std::vector<Frame> frames;
  for (pugi::xml_node picture : doc.child("library").children("picture")) {
    std::vector<std::string> ids;
    for (pugi::xml_node f : picture.children("frame")) ids.push_back(f.attribute("id").value());
    // A picture without frame elements still gives one entry, whose empty id later means the whole
    // file.
    if (ids.empty()) ids.emplace_back();
    auto clip = library.make(picture.attribute("name").value());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // Clip frames count from 1 and the ids from 0. The clip must be posed before its bounds are
      // read.
      clip->gotoAndStop(static_cast<int>(i) + 1);
      rt::Rectangle box = clip->getBounds(*clip);
      // The size is rounded up with one pixel to spare: a box 10.2 wide gives 11, then 12 pixels.
      frames.push_back({picture.attribute("name").value(), folder + "/" + picture.attribute("svg").value(),
                        ids[i], static_cast<int>(i) + 1, box, static_cast<int>(std::ceil(box.width)) + 1,
                        static_cast<int>(std::ceil(box.height)) + 1});
    }
  }
  return frames;
}

void BM_ArtLibrary(benchmark::State& state) {
  rt::ArtLibrary library = rt::ArtLibrary::load(kManifest);
  std::vector<Frame> frames = framesOfTheManifest(library);
  std::vector<std::unique_ptr<rt::ArtClip>> clips;
  std::vector<std::unique_ptr<rt::BitmapData>> targets;
  for (const Frame& f : frames) {
    clips.push_back(library.make(f.symbol));
    clips.back()->gotoAndStop(f.frame);
    targets.push_back(std::make_unique<rt::BitmapData>(f.width, f.height));
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      targets[i]->fillRect(targets[i]->rect(), 0);
      // Moves the box's corner to pixel 0,0: with box.x at -5 the drawing shifts right by 5.
      targets[i]->draw(*clips[i], rt::Matrix{1, 0, 0, 1, -frames[i].box.x, -frames[i].box.y});
    }
    benchmark::DoNotOptimize(targets.back()->image().pixels.data());
  }
  state.counters["frames"] = static_cast<double>(frames.size());
}

void BM_DirectLibrsvg(benchmark::State& state) {
  std::vector<Frame> frames = framesOfTheManifest(rt::ArtLibrary::load(kManifest));
  std::map<std::string, RsvgHandle*> handles;
  std::map<std::string, RsvgRectangle> viewports;
  std::vector<cairo_surface_t*> targets;
  for (const Frame& f : frames) {
    if (!handles.count(f.svg)) {
      RsvgHandle* h = rsvg_handle_new_from_file(f.svg.c_str(), nullptr);
      gboolean hw, hh, hv;
      RsvgLength w, ht;
      RsvgRectangle viewBox;
      // The viewBox is handed back as the viewport when drawing, which keeps one SVG unit at one
      // pixel, the same scale as the library side.
      rsvg_handle_get_intrinsic_dimensions(h, &hw, &w, &hh, &ht, &hv, &viewBox);
      handles[f.svg] = h;
      viewports[f.svg] = viewBox;
    }
    targets.push_back(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f.width, f.height));
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      cairo_surface_t* s = targets[i];
      // Cairo needs a flush before its pixels are written directly and mark_dirty after. Stride
      // times height also covers any padding at the row ends.
      cairo_surface_flush(s);
      std::memset(cairo_image_surface_get_data(s), 0,
                  static_cast<std::size_t>(cairo_image_surface_get_stride(s)) * frames[i].height);
      cairo_surface_mark_dirty(s);
      cairo_t* cr = cairo_create(s);
      cairo_translate(cr, -frames[i].box.x, -frames[i].box.y);
      // librsvg expects the id with a leading "#", or null to draw the whole document.
      std::string layer = "#" + frames[i].id;
      rsvg_handle_render_layer(handles[frames[i].svg], cr, frames[i].id.empty() ? nullptr : layer.c_str(),
                               &viewports[frames[i].svg], nullptr);
      cairo_destroy(cr);
      cairo_surface_flush(s);
    }
    benchmark::DoNotOptimize(cairo_image_surface_get_data(targets.back()));
  }
  for (cairo_surface_t* s : targets) cairo_surface_destroy(s);
  for (auto& [path, h] : handles) g_object_unref(h);
}

BENCHMARK(BM_ArtLibrary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectLibrsvg)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bench::TimingReporter reporter;
  if (!bench::runBenchmarks(argc, argv, reporter)) return 1;
  double ours = reporter.nanoseconds["BM_ArtLibrary"], direct = reporter.nanoseconds["BM_DirectLibrsvg"];
  if (ours > 0 && direct > 0) std::printf("art library / direct librsvg: %.3f (limit 1.2)\n", ours / direct);
  return 0;
}
