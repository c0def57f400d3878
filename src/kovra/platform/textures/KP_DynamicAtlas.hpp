#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/textures/KP_DynamicAtlasChild.hpp"
#include "kovra/platform/textures/KP_DynamicAtlasData.hpp"
#include "runtime/lang/ClassInfo.hpp"
#include "runtime/lang/EventDispatcher.hpp"

class KP_Tween;

// Bakes a list of art clips into square pages for the GPU: every frame is measured when the
// clips are added, the first run packs the frames onto pages (256 pixels at first, doubled up
// to the texture type's largest side, then a further page), and each run draws the frames one
// by one, at most MAX_FRAME_TIME milliseconds of drawing per frame tick before it waits one
// frame on the global tweener. It sends KP_RenderEvent::SPRITE_RENDERED after each clip and
// RENDER_COMPLETE at the end of a run. A later run draws the same layout into new bitmaps.
class KP_DynamicAtlas : public rt::EventDispatcher {
  KOVRA_CLASS("kovra.platform.textures::KP_DynamicAtlas", rt::EventDispatcher)
 public:
  static constexpr int MAX_FRAME_TIME = 17;

  // The texture type is "ld", "sd" or "hd" (anything else is a KP_Error).
  KP_DynamicAtlas(std::string name, std::string_view textureType, double scaleFactor = 1,
                  std::uint32_t spacing = 1, std::uint32_t padding = 1);
  ~KP_DynamicAtlas() override;

  // Appends one clip per art class, in order, and measures it at once, with the atlas's
  // padding or, when `enablePadding` is false, with none. Only before the first run. A class
  // the art library lacks, or a frame that with the spacing is larger than the largest page,
  // is a KP_Error naming it, and none of the list is added.
  void loadFromArray(const std::vector<std::string>& assets, bool enablePadding = true);
  void loadFromArray(const std::vector<const rt::ClassInfo*>& assets, bool enablePadding = true);

  // Starts a run: layout and drawing the first time, drawing only later. The first drawing
  // slice runs inside the call. Starting while a run is under way is a KP_Error.
  void startRendering();
  // The colour-adjust filter of the four values over every page bitmap, in place.
  void setColorFilter(double brightness = 0, double contrast = 0, double saturation = 0, double hue = 0);

  const std::string& name() const noexcept { return name_; }
  // The number of clips (not frames).
  std::size_t length() const noexcept { return childs_.size(); }
  const std::vector<std::unique_ptr<KP_DynamicAtlasData>>& data() const noexcept { return data_; }
  const std::vector<std::unique_ptr<KP_DynamicAtlasChild>>& childs() const noexcept { return childs_; }
  const std::string& textureType() const noexcept { return textureType_; }
  double scaleFactor() const noexcept { return scaleFactor_; }
  std::uint32_t spacing() const noexcept { return spacing_; }
  std::uint32_t padding() const noexcept { return padding_; }
  bool isLoaded() const noexcept { return isLoaded_; }
  bool isRendering() const noexcept { return rendering_; }

 private:
  std::vector<std::unique_ptr<KP_DynamicAtlasChild>> measureAll(const std::vector<std::string_view>& names,
                                                                std::uint32_t padding) const;
  void calculateAtlasSize();
  // One frame for the layout, with the area of the places of it and every frame after it.
  struct PlacedFrame {
    KP_DynamicAtlasChild* child;
    std::uint32_t index;
    int width, height;
    std::uint64_t areaFromHere;
  };
  void layout();
  std::vector<PlacedFrame> framesInOrder() const;
  static bool mayHold(const KP_DynamicAtlasData& page, const std::vector<PlacedFrame>& frames,
                      std::size_t first);
  static bool place(const PlacedFrame& frame, KP_DynamicAtlasData& page);
  KP_DynamicAtlasData& createAtlasData();
  void prepareChildsArray();
  void renderNextFrame();
  void renderSlice();
  // One drawn frame; false when the run has ended.
  bool drawOneFrame();
  void stopRendering();

  std::string name_;
  std::string textureType_;
  double scaleFactor_;
  std::uint32_t spacing_;
  std::uint32_t padding_;
  int maxSize_;
  std::vector<std::unique_ptr<KP_DynamicAtlasData>> data_;
  std::vector<std::unique_ptr<KP_DynamicAtlasChild>> childs_;
  std::deque<KP_DynamicAtlasChild*> childsForRender_;
  KP_DynamicAtlasChild* currentChild_ = nullptr;
  std::int64_t frameTime_ = 0;
  bool isLoaded_ = false;
  bool rendering_ = false;
  std::shared_ptr<KP_Tween> nextStep_;
};
