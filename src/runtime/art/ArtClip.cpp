/*
 * Shows one frame of a library symbol as a display object. Construction builds the whole tree of
 * child clips from the shared library data, and gotoAndStop then copies the stored poses for a
 * frame down that tree. Drawing, bounds and hit tests concern the picture itself; a clip has no
 * content of its own and leaves these to its children.
 */
#include "runtime/art/ArtClip.hpp"

#include <algorithm>

#include "runtime/art/ArtLibraryData.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"

namespace rt {

const ClassInfo& ArtClip::staticClassInfo() noexcept {
  static const ClassInfo info{"flash.display::MovieClip", &DisplayObjectContainer::staticClassInfo()};
  return info;
}

const ClassInfo& ArtClip::classInfo() const noexcept { return *symbol_.classInfo; }

// Recurses through the child symbols, so it ends because the manifest reader refuses clips that
// contain themselves.
ArtClip::ArtClip(std::shared_ptr<const detail::ArtLibraryData> data, const detail::ArtSymbol& symbol)
    : data_(std::move(data)), symbol_(symbol) {
  for (const detail::ArtChildTrack& track : symbol_.children) {
    ownChildren_.push_back(std::unique_ptr<ArtClip>(new ArtClip(data_, *track.symbol)));
    addChild(*ownChildren_.back());
  }
  gotoAndStop(1);
}

ArtClip::~ArtClip() {
  // The children go before this container's list, so each leaves it first.
  ownChildren_.clear();
}

int ArtClip::totalFrames() const noexcept { return symbol_.totalFrames(); }
bool ArtClip::isPicture() const noexcept { return symbol_.kind == detail::ArtSymbol::Kind::Picture; }
const std::vector<FrameLabel>& ArtClip::currentLabels() const noexcept { return symbol_.labels; }

void ArtClip::gotoAndStop(int frame) {
  // With 3 frames, 0 becomes 1 and 7 becomes 3. std::clamp needs totalFrames() to be at least 1.
  frame_ = std::clamp(frame, 1, totalFrames());
  for (std::size_t i = 0; i < ownChildren_.size(); ++i) {
    // Overwrites position, rotation and scale, so changes a caller made to a child are lost here,
    // even if that child has left the display list.
    const detail::ArtPose& pose = symbol_.children[i].poses[static_cast<std::size_t>(frame_ - 1)];
    ArtClip& child = *ownChildren_[i];
    child.setX(pose.x);
    child.setY(pose.y);
    child.setRotation(pose.rotation);
    child.setScaleX(pose.scaleX);
    child.setScaleY(pose.scaleY);
    child.gotoAndStop(pose.frame);
  }
}

ArtClip& ArtClip::artChildAt(std::size_t index) const {
  if (index >= ownChildren_.size())
    throw Error("artChildAt: index " + numberToText(static_cast<std::int64_t>(index)) +
                " is beyond the last of " + numberToText(static_cast<std::int64_t>(ownChildren_.size())) +
                " child instances");
  return *ownChildren_[index];
}

void ArtClip::renderContent(RenderContext& context) const {
  if (!isPicture()) return;
  const std::string& id = symbol_.frameIds[static_cast<std::size_t>(frame_ - 1)];
  cairo_t* cr = context.cr;
  cairo_save(cr);
  if (context.alpha >= 1) {
    symbol_.svg->render(cr, id);
  } else {
    // librsvg paints opaquely; a translucent picture is drawn as one layer.
    cairo_push_group(cr);
    symbol_.svg->render(cr, id);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, context.alpha);
  }
  cairo_restore(cr);
}

std::optional<Rectangle> ArtClip::contentBounds(bool withStrokes) const {
  if (!isPicture()) return std::nullopt;
  const detail::SvgFile::Geometry& g = symbol_.geometry(frame_);
  const Rectangle& r = withStrokes ? g.ink : g.logical;
  // Both sizes must be empty: a flat horizontal line has no height but still has bounds.
  if (r.width <= 0 && r.height <= 0) return std::nullopt;
  return r;
}

bool ArtClip::hitContent(Point local) const {
  // Right and bottom edges are outside: a box at x 10 with width 5 is hit from 10 up to, but not
  // at, 15.
  auto box = contentBounds(true);
  return box && local.x >= box->x && local.y >= box->y && local.x < box->right() && local.y < box->bottom();
}

}  // namespace rt
