#pragma once
#include <vector>

#include "runtime/display/PixelArea.hpp"
#include "runtime/geom/ArgbImage.hpp"

namespace rt::detail {

// The parts of a new transparent picture whose clearing waits until they are used. The picture
// counts as transparent everywhere, but each part is written once, just before it is drawn on,
// while that memory is about to be used anyway, instead of once more long before.
class UnclearedAreas {
 public:
  UnclearedAreas() = default;
  // Clears `image`, whose memory is as it came, outside `areas` (inside the image), which stay
  // to be cleared later. They may overlap: an area is cleared before anything is drawn in it,
  // so clearing one never wipes a drawing.
  UnclearedAreas(ArgbImage& image, std::vector<PixelArea> areas);

  bool empty() const noexcept { return areas_.empty(); }
  // Clears the areas `used` overlaps, and forgets them.
  void clearOverlapping(ArgbImage& image, const PixelArea& used);
  // Clears and forgets every area.
  void clearAll(ArgbImage& image);

 private:
  void clearOutsideAreas(ArgbImage& image) const;

  std::vector<PixelArea> areas_;
};

}  // namespace rt::detail
