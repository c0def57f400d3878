#include "runtime/display/UnclearedAreas.hpp"

#include <algorithm>
#include <cstdint>

namespace rt::detail {
namespace {

void clearRun(std::uint32_t* from, std::uint32_t* to) {
  if (to > from) std::fill(from, to, 0u);
}

// An address, not a pixel: x may be the width, one past a row's end.
std::uint32_t* place(ArgbImage& image, int x, int y) {
  return image.pixels.data() + static_cast<std::size_t>(y) * image.stride + x;
}

void clearArea(ArgbImage& image, const PixelArea& area) {
  for (int y = area.top; y < area.bottom; ++y)
    clearRun(place(image, area.left, y), place(image, area.right, y));
}

std::vector<int> bandEdges(const std::vector<PixelArea>& areas, int height) {
  std::vector<int> edges{0, height};
  for (const PixelArea& area : areas) {
    edges.push_back(area.top);
    edges.push_back(area.bottom);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

}  // namespace

UnclearedAreas::UnclearedAreas(ArgbImage& image, std::vector<PixelArea> areas) : areas_(std::move(areas)) {
  std::erase_if(areas_, [](const PixelArea& area) { return area.empty(); });
  clearOutsideAreas(image);
}

// Walks the memory in order, in bands of rows that cross the same areas, clearing every run
// between two areas as one: the gaps at a row's end and the next row's start are one run.
void UnclearedAreas::clearOutsideAreas(ArgbImage& image) const {
  std::vector<int> edges = bandEdges(areas_, image.height);
  std::vector<const PixelArea*> crossed;
  std::uint32_t* cursor = image.pixels.data();
  for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
    int top = edges[band], bottom = edges[band + 1];
    crossed.clear();
    for (const PixelArea& area : areas_)
      if (area.top <= top && top < area.bottom) crossed.push_back(&area);
    if (crossed.empty()) continue;
    std::sort(crossed.begin(), crossed.end(), [](auto* a, auto* b) { return a->left < b->left; });
    for (int y = top; y < bottom; ++y) {
      std::uint32_t* row = place(image, 0, y);
      for (const PixelArea* area : crossed) {
        clearRun(cursor, row + area->left);
        cursor = std::max(cursor, row + area->right);  // areas may overlap
      }
    }
  }
  clearRun(cursor, image.pixels.data() + image.pixels.size());
}

void UnclearedAreas::clearOverlapping(ArgbImage& image, const PixelArea& used) {
  for (std::size_t i = 0; i < areas_.size();) {
    if (!areas_[i].overlaps(used)) {
      ++i;
      continue;
    }
    clearArea(image, areas_[i]);
    areas_[i] = areas_.back();
    areas_.pop_back();
  }
}

void UnclearedAreas::clearAll(ArgbImage& image) {
  for (const PixelArea& area : areas_) clearArea(image, area);
  areas_.clear();
}

}  // namespace rt::detail
