#pragma once
#include <memory>
#include <vector>

#include "runtime/art/FrameLabel.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"

namespace rt {

class ArtLibrary;
namespace detail {
struct ArtLibraryData;
struct ArtSymbol;
}  // namespace detail

// An instance of a picture or a clip of the art library, and a display object that shows
// it. Its class name is the symbol's name ("MovieClip" for an unnamed clip). A clip's
// children are the art clips of its child instances, bottom to top, posed for the current
// frame; the clip owns them. Art clips never advance by themselves: they show the frame they
// were last sent to (frame 1 at first).
class ArtClip : public DisplayObjectContainer {
 public:
  static const ClassInfo& staticClassInfo() noexcept;
  const ClassInfo& classInfo() const noexcept override;
  ~ArtClip() override;

  int totalFrames() const noexcept;
  int currentFrame() const noexcept { return frame_; }
  // Shows `frame`, clamped to 1..totalFrames, and poses the children for it.
  void gotoAndStop(int frame);
  // Art clips are always stopped; kept for the callers that stop a clip they make.
  void stop() noexcept {}
  // Every label of the timeline, in frame order.
  const std::vector<FrameLabel>& currentLabels() const noexcept;
  bool isPicture() const noexcept;

  std::size_t numArtChildren() const noexcept { return ownChildren_.size(); }
  // The art clip of child instance `index` (0 is the bottom), whether or not someone has
  // since taken it out of this clip's child list. An index beyond the last is an rt::Error.
  ArtClip& artChildAt(std::size_t index) const;

 protected:
  void renderContent(RenderContext& context) const override;
  std::optional<Rectangle> contentBounds(bool withStrokes) const override;
  bool hitContent(Point local) const override;

 private:
  friend class ArtLibrary;
  ArtClip(std::shared_ptr<const detail::ArtLibraryData> data, const detail::ArtSymbol& symbol);

  std::shared_ptr<const detail::ArtLibraryData> data_;
  const detail::ArtSymbol& symbol_;
  int frame_ = 1;
  std::vector<std::unique_ptr<ArtClip>> ownChildren_;
};

}  // namespace rt
