/*
 * Wraps one art clip as a child of this display object, measures its frames once and later draws
 * them into atlas pages. The constructor fills boundsVector_, the atlas writes pointsVector_ and
 * pagesVector_ during layout, and render() combines the three for the frame the clip stands on.
 * The three are indexed from 0 while frames count from 1, hence the frame - 1 in the lookups.
 * Measuring and drawing both move the clip's playhead.
 */
#include "kovra/platform/textures/KP_DynamicAtlasChild.hpp"

#include <algorithm>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/math/KP_Math.hpp"
#include "kovra/platform/textures/KP_DynamicAtlasData.hpp"
#include "kovra/platform/utils/global/getClassName.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/lang/Numbers.hpp"

KP_DynamicAtlasChild::KP_DynamicAtlasChild(std::string_view className, std::uint32_t padding,
                                           double scaleFactor)
    : clip_(rt::ArtLibrary::main().make(className)) {
  clipName_ = std::string(getClassName(*clip_));
  clip_->stop();
  // The scale goes on the clip, not on this container, so bounds taken in the container's space
  // already include it.
  clip_->setScaleX(scaleFactor);
  clip_->setScaleY(scaleFactor);
  addChild(*clip_);
  totalFrames_ = static_cast<std::uint32_t>(clip_->totalFrames());
  boundsVector_.reserve(totalFrames_);
  for (std::uint32_t frame = 1; frame <= totalFrames_; ++frame) {
    gotoFrame(frame);
    boundsVector_.push_back(measure(padding > 0, padding));
  }
  pointsVector_.assign(totalFrames_, rt::Point{});
  pagesVector_.assign(totalFrames_, nullptr);
  gotoFrame(1);
}

KP_DynamicAtlasChild::~KP_DynamicAtlasChild() { destroy(); }

rt::Rectangle KP_DynamicAtlasChild::measure(bool withStrokes, std::uint32_t padding) const {
  // getBounds counts strokes and getRect does not, so a padding of 0 also means strokes are left
  // out.
  rt::Rectangle bounds = withStrokes ? getBounds(*this) : getRect(*this);
  if (bounds.width != 0 && bounds.height != 0) {
    KP_Math::roundRect(bounds);
    if (padding > 0) KP_Math::resizeRect(bounds, padding, padding);
  } else {
    // A frame with no width or no height still gets one pixel, so it keeps a place and a name in
    // the atlas.
    bounds.width = 1;
    bounds.height = 1;
  }
  return bounds;
}

std::string KP_DynamicAtlasChild::frameName(std::uint32_t frame) const {
  if (totalFrames_ <= 1) return clipName_;
  // Numbers start at 0 and are padded to at least two digits: 12 frames give 00 to 11, 100 frames
  // give 000 to 099.
  std::string digits = std::to_string(frame - 1);
  std::size_t width = std::max<std::size_t>(std::to_string(totalFrames_).size(), 2);
  return clipName_ + std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

std::uint32_t KP_DynamicAtlasChild::currentFrame() const noexcept {
  return clip_ ? static_cast<std::uint32_t>(clip_->currentFrame()) : 0;
}

void KP_DynamicAtlasChild::gotoFrame(std::uint32_t frame) {
  if (clip_) clip_->gotoAndStop(rt::toInt32(static_cast<double>(frame)));
}

void KP_DynamicAtlasChild::drawFrame(std::uint32_t frame, rt::BitmapData& target, rt::Point position) {
  if (!clip_) throw KP_Error("KP_DynamicAtlasChild.drawFrame: \"" + clipName_ + "\" has been destroyed");
  if (frame < 1 || frame > totalFrames_)
    throw KP_Error("KP_DynamicAtlasChild.drawFrame: \"" + clipName_ + "\" has no frame " +
                   rt::numberToText(frame));
  gotoFrame(frame);
  const rt::Rectangle& bounds = boundsVector_[frame - 1];
  rt::Matrix matrix;
  // Moves the frame's top-left corner onto its place: with bounds.x of -5 and position.x of 10 the
  // shift is 15.
  matrix.translate(position.x - bounds.x, position.y - bounds.y);
  // Art measured without strokes may paint past its rectangle: cut it there, so it never
  // reaches a neighbouring frame.
  target.draw(*this, matrix, rt::Rectangle{position.x, position.y, bounds.width, bounds.height});
}

void KP_DynamicAtlasChild::render() {
  std::uint32_t frame = currentFrame();
  KP_DynamicAtlasData* page = frame >= 1 && frame <= pagesVector_.size() ? pagesVector_[frame - 1] : nullptr;
  if (!page || !page->bitmapData)
    throw KP_Error("KP_DynamicAtlasChild.render: frame " + rt::numberToText(frame) + " of \"" + clipName_ +
                   "\" has no page to be drawn into");
  const rt::Point& position = pointsVector_[frame - 1];
  const rt::Rectangle& bounds = boundsVector_[frame - 1];
  drawFrame(frame, *page->bitmapData, position);
  page->appendSubTexture(frameName(frame), rt::toInt32(position.x), rt::toInt32(position.y), bounds.width,
                         bounds.height, -bounds.x, -bounds.y);
}

void KP_DynamicAtlasChild::destroy() {
  if (clip_) {
    if (clip_->parent() == this) removeChild(*clip_);
    // clipName_ is kept, so the error of a later drawFrame() can still name the clip.
    clip_.reset();
  }
  boundsVector_.clear();
  pointsVector_.clear();
  pagesVector_.clear();
}
