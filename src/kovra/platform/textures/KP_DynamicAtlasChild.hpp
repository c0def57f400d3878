#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art/ArtClip.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/geom/Point.hpp"
#include "runtime/geom/Rectangle.hpp"

class KP_DynamicAtlasData;

// One art clip of a dynamic atlas: a sprite whose only child is a stopped instance of the
// clip, scaled by the atlas's scale factor, with every frame measured at construction. The
// atlas places the frames (pointsVector, pagesVector) and draws them through render().
class KP_DynamicAtlasChild : public rt::Sprite {
  KOVRA_CLASS("kovra.platform.textures::KP_DynamicAtlasChild", rt::Sprite)
 public:
  // Makes the clip from the main art library (an unknown name is an rt::Error naming it and the
  // manifest) and measures each frame: with padding p > 0 its bounds with strokes, rounded out
  // to whole pixels and grown by p on every side; with p = 0 its bounds without strokes,
  // rounded out. A frame that shows nothing measures 1 × 1, unrounded and unpadded.
  KP_DynamicAtlasChild(std::string_view className, std::uint32_t padding, double scaleFactor);
  ~KP_DynamicAtlasChild() override;

  rt::ArtClip* clip() const noexcept { return clip_.get(); }
  const std::string& clipName() const noexcept { return clipName_; }
  std::uint32_t totalFrames() const noexcept { return totalFrames_; }
  // Index = frame - 1: the frame's rectangle relative to the registration point, in scaled pixels.
  const std::vector<rt::Rectangle>& boundsVector() const noexcept { return boundsVector_; }
  // Index = frame - 1: the frame's top-left on its page, and its page; set by the layout.
  std::vector<rt::Point>& pointsVector() noexcept { return pointsVector_; }
  const std::vector<rt::Point>& pointsVector() const noexcept { return pointsVector_; }
  std::vector<KP_DynamicAtlasData*>& pagesVector() noexcept { return pagesVector_; }
  const std::vector<KP_DynamicAtlasData*>& pagesVector() const noexcept { return pagesVector_; }

  // The name of a frame's "SubTexture": the clip name, followed for a clip of several frames
  // by the index from 0, zero-padded to max(digits of the frame count, 2).
  std::string frameName(std::uint32_t frame) const;

  // The clip's current frame (1-based).
  std::uint32_t currentFrame() const noexcept;
  void gotoFrame(std::uint32_t frame);

  // Draws the current frame into its page at its place, cut to the frame's rectangle, and
  // appends its "SubTexture" to the page's description.
  void render();
  // Draws a frame into any bitmap with the frame's top-left at `position`, cut to the frame's
  // rectangle. Leaves the clip at that frame.
  void drawFrame(std::uint32_t frame, rt::BitmapData& target, rt::Point position);

  // Takes the clip out and drops the per-frame lists and pages.
  void destroy();

 private:
  rt::Rectangle measure(bool withStrokes, std::uint32_t padding) const;

  std::unique_ptr<rt::ArtClip> clip_;
  std::string clipName_;
  std::uint32_t totalFrames_ = 0;
  std::vector<rt::Rectangle> boundsVector_;
  std::vector<rt::Point> pointsVector_;
  std::vector<KP_DynamicAtlasData*> pagesVector_;
};
