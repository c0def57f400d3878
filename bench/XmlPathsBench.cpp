// Reading a level file whose one layer holds n objects, against pugixml's parse and walk of the
// same text. Every object's element path is worked out while the file is read; with paths made
// in one pass over the siblings, the time per object stays flat as n grows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <pugixml.hpp>
#include <string>

#include "kovra/platform/utils/loader/KP_LevelFile.hpp"
#include "support/TimingReporter.hpp"

namespace {

std::string levelOf(int objects) {
  std::string xml = "<map cols='1' rows='1'><room background='None'><layers><layer name='Dynamic_Front'>";
  for (int i = 0; i < objects; ++i)
    xml += "<object type='physic_object' className='Crate' id='" + std::to_string(i + 1) +
           "'><position x='10' y='20'/></object>";
  return xml + "</layer></layers></room></map>";
}

void BM_ReadLevelFile(benchmark::State& state) {
  const std::string xml = levelOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(KP_LevelFile::read(xml, "wide.xml"));
}

// The raw library: parse, then visit every object and its position once.
void BM_PugixmlParseAndWalk(benchmark::State& state) {
  const std::string xml = levelOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(xml.data(), xml.size());
    int sum = 0;
    for (pugi::xml_node object : doc.child("map").child("room").child("layers").child("layer").children())
      sum += object.child("position").attribute("x").as_int();
    benchmark::DoNotOptimize(sum);
  }
}

constexpr int kSizes[] = {1000, 4000, 16000};

BENCHMARK(BM_ReadLevelFile)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2])->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseAndWalk)
    ->Arg(kSizes[0])
    ->Arg(kSizes[1])
    ->Arg(kSizes[2])
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::TimingReporter reporter;
  if (!bench::runBenchmarks(argc, argv, reporter)) return 1;
  std::printf("a level of n objects in one layer:\n");
  for (int n : kSizes) {
    const double ours = reporter.nanoseconds["BM_ReadLevelFile/" + std::to_string(n)];
    const double peer = reporter.nanoseconds["BM_PugixmlParseAndWalk/" + std::to_string(n)];
    std::printf(
        "  n = %5d: read %.3f ms, %.0f ns per object; %.1f times pugixml's parse and walk (%.3f ms)\n", n,
        ours / 1e6, ours / n, peer > 0 ? ours / peer : 0.0, peer / 1e6);
  }
  return 0;
}
