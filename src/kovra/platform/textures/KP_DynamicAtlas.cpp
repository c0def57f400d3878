/*
 * Measures clips as they are added, packs their frames onto pages on the first run and then draws
 * them in time-limited slices. Loading fills childs_, layout() writes a point and a page into the
 * child for each frame, and KP_DynamicAtlasChild::render() reads them back. A slice that runs over
 * its time leaves a timeout in nextStep_, which resumes from currentChild_ and the queue
 * childsForRender_. Pages and children are held by unique_ptr, so raw pointers to them stay valid
 * while the vectors grow.
 */
#include "kovra/platform/textures/KP_DynamicAtlas.hpp"

#include <algorithm>

#include "kovra/engine/filters/colorFilter/KE_AdjustColor.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/render/KP_RenderEvent.hpp"
#include "kovra/platform/textures/KP_MaxRects.hpp"
#include "kovra/platform/tweener/KP_Tween.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "kovra/platform/utils/global/getClassName.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace {

std::int64_t nowMs() { return rt::FrameHub::main().clock().nowMs(); }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

KP_DynamicAtlas::KP_DynamicAtlas(std::string name, std::string_view textureType, double scaleFactor,
                                 std::uint32_t spacing, std::uint32_t padding)
    : name_(std::move(name)),
      textureType_(textureType),
      scaleFactor_(scaleFactor),
      spacing_(spacing),
      padding_(padding),
      maxSize_(KP_DynamicAtlasData::maxSizeFor(textureType)) {}

KP_DynamicAtlas::~KP_DynamicAtlas() {
  // The pending timeout captures this, so it has to be cancelled before the atlas goes away.
  if (nextStep_) nextStep_->destroy();
}

void KP_DynamicAtlas::loadFromArray(const std::vector<const rt::ClassInfo*>& assets, bool enablePadding) {
  std::vector<std::string> names;
  names.reserve(assets.size());
  for (std::size_t i = 0; i < assets.size(); ++i) {
    if (!assets[i])
      throw KP_Error("KP_DynamicAtlas " + quoted(name_) + ".loadFromArray: class " +
                     rt::numberToText(static_cast<std::int64_t>(i)) + " of the list is null");
    names.emplace_back(getClassName(*assets[i]));
  }
  loadFromArray(names, enablePadding);
}

void KP_DynamicAtlas::loadFromArray(const std::vector<std::string>& assets, bool enablePadding) {
  if (isLoaded_ || rendering_)
    throw KP_Error("KP_DynamicAtlas " + quoted(name_) +
                   ".loadFromArray: clips are added only before the first run");
  std::vector<std::string_view> names(assets.begin(), assets.end());
  auto measured = measureAll(names, enablePadding ? padding_ : 0);
  // Measuring is complete by now, so a failure anywhere in the list has left childs_ as it was.
  for (auto& child : measured) childs_.push_back(std::move(child));
}

std::vector<std::unique_ptr<KP_DynamicAtlasChild>> KP_DynamicAtlas::measureAll(
    const std::vector<std::string_view>& names, std::uint32_t padding) const {
  std::vector<std::unique_ptr<KP_DynamicAtlasChild>> measured;
  measured.reserve(names.size());
  for (std::string_view className : names) {
    try {
      measured.push_back(std::make_unique<KP_DynamicAtlasChild>(className, padding, scaleFactor_));
    } catch (const rt::Error& e) {
      throw KP_Error("KP_DynamicAtlas " + quoted(name_) + ": " + e.what());
    }
    const KP_DynamicAtlasChild& child = *measured.back();
    if (child.totalFrames() == 0)
      throw KP_Error("KP_DynamicAtlas " + quoted(name_) + ": clip " + quoted(className) + " has no frames");
    for (std::uint32_t frame = 1; frame <= child.totalFrames(); ++frame) {
      const rt::Rectangle& bounds = child.boundsVector()[frame - 1];
      // The spacing counts towards the limit, and an exact fit passes: with spacing 1 and a
      // largest page of 1024, a frame 1023 wide is accepted and one 1024 wide is refused. layout()
      // relies on this check to be able to end.
      double width = bounds.width + spacing_, height = bounds.height + spacing_;
      if (width > maxSize_ || height > maxSize_)
        throw KP_Error("KP_DynamicAtlas " + quoted(name_) + ": frame " + quoted(child.frameName(frame)) +
                       " needs " + rt::numberToText(width) + " by " + rt::numberToText(height) +
                       " pixels with spacing " + rt::numberToText(spacing_) +
                       ", more than the largest page of " + rt::numberToText(maxSize_) + " by " +
                       rt::numberToText(maxSize_) + " pixels for texture type " + quoted(textureType_));
    }
  }
  return measured;
}

void KP_DynamicAtlas::startRendering() {
  if (rendering_) throw KP_Error("KP_DynamicAtlas " + quoted(name_) + ".startRendering: a run is under way");
  // isLoaded_ turns true only when a run completes, so after a failed first run the layout is made
  // again from nothing.
  if (!isLoaded_) {
    calculateAtlasSize();
  } else {
    // render() appends an entry for each frame it draws, so the entries of the last run are
    // cleared first; the points and pages of the frames are kept.
    for (auto& page : data_) {
      page->initBitmapData();
      page->clearXml();
    }
  }
  rendering_ = true;
  frameTime_ = 0;
  prepareChildsArray();
  renderNextFrame();
}

void KP_DynamicAtlas::calculateAtlasSize() {
  data_.clear();
  createAtlasData();
  layout();
  // Bitmaps are made last, when no page will grow any more.
  for (auto& page : data_) page->initBitmapData();
}

// Only the last page ever grows: a page is opened once the one before it is full at the largest
// size. So when it grows, the pages before it would take the same frames again in the same
// places, and the layout starts again from the last page's first frame alone.
void KP_DynamicAtlas::layout() {
  std::vector<PlacedFrame> frames = framesInOrder();
  std::size_t firstOnPage = 0;
  for (std::size_t next = 0; next < frames.size();) {
    KP_DynamicAtlasData& page = *data_.back();
    // Skips sizes that cannot work without trying to pack them: if the remaining places cover
    // 100000 pixels, a page of 256 (65536) grows to 512 (262144) at once.
    if (page.size < page.maxSize() && !mayHold(page, frames, firstOnPage)) {
      page.increaseSize();
      continue;
    }
    if (place(frames[next], page)) {
      ++next;
    } else if (page.size < page.maxSize()) {
      page.increaseSize();
      next = firstOnPage;
    } else {
      // Every frame fits an empty page of the largest size (checked when it was measured), so
      // a fresh page always takes it.
      createAtlasData();
      firstOnPage = next;
    }
  }
}

// Walks clips and frames backwards so that one running sum gives the area from each frame to the
// end, then reverses the list into drawing order. Three frames with places of 10 by 10 get 300,
// 200 and 100.
std::vector<KP_DynamicAtlas::PlacedFrame> KP_DynamicAtlas::framesInOrder() const {
  std::vector<PlacedFrame> frames;
  std::uint64_t areaAfter = 0;
  for (auto child = childs_.rbegin(); child != childs_.rend(); ++child)
    for (std::uint32_t i = (*child)->totalFrames(); i-- > 0;) {
      // A frame's place is its rectangle with the spacing after it.
      const rt::Rectangle& bounds = (*child)->boundsVector()[i];
      const int width = rt::toInt32(bounds.width + spacing_), height = rt::toInt32(bounds.height + spacing_);
      areaAfter += std::uint64_t(width) * std::uint64_t(height);
      frames.push_back({child->get(), i, width, height, areaAfter});
    }
  std::reverse(frames.begin(), frames.end());
  return frames;
}

// A page below the largest size takes every frame from its first on, or grows: it cannot
// when their area is more than its own.
bool KP_DynamicAtlas::mayHold(const KP_DynamicAtlasData& page, const std::vector<PlacedFrame>& frames,
                              std::size_t first) {
  return frames[first].areaFromHere <= std::uint64_t(page.size) * std::uint64_t(page.size);
}

bool KP_DynamicAtlas::place(const PlacedFrame& frame, KP_DynamicAtlasData& page) {
  KP_MaxRects::Rect placed = page.maxRects()->insert(frame.width, frame.height, KP_MaxRects::SHORT_SIDE_FIT);
  // An empty rectangle means there was no room; the child is then left untouched and layout()
  // decides whether to grow the page or open another.
  if (placed.width <= 0) return false;
  frame.child->pointsVector()[frame.index] = rt::Point{double(placed.x), double(placed.y)};
  frame.child->pagesVector()[frame.index] = &page;
  return true;
}

KP_DynamicAtlasData& KP_DynamicAtlas::createAtlasData() {
  auto page = std::make_unique<KP_DynamicAtlasData>(textureType_, scaleFactor_);
  page->name = name_ + "_" + rt::numberToText(static_cast<std::int64_t>(data_.size()));
  data_.push_back(std::move(page));
  return *data_.back();
}

void KP_DynamicAtlas::prepareChildsArray() {
  childsForRender_.clear();
  for (auto& child : childs_) childsForRender_.push_back(child.get());
  currentChild_ = nullptr;
}

void KP_DynamicAtlas::renderNextFrame() {
  nextStep_.reset();
  try {
    renderSlice();
  } catch (...) {
    // A run that fails ends: the next startRendering() begins afresh.
    rendering_ = false;
    currentChild_ = nullptr;
    childsForRender_.clear();
    throw;
  }
}

void KP_DynamicAtlas::renderSlice() {
  for (;;) {
    std::int64_t start = nowMs();
    if (!drawOneFrame()) {
      stopRendering();
      return;
    }
    frameTime_ += nowMs() - start;
    // The limit is tested after drawing, so a slice draws at least one frame while some are left.
    // With frames of 6 ms the sum goes 6, 12, 18 and the slice stops after the third, as 18 is
    // over 17.
    if (frameTime_ > MAX_FRAME_TIME) {
      frameTime_ = 0;
      nextStep_ = KP_Tweener::global().addTimeout(1, [this] { renderNextFrame(); });
      return;
    }
  }
}

bool KP_DynamicAtlas::drawOneFrame() {
  // currentChild_ survives between slices, so a clip can be split across ticks; a new clip is
  // rewound to frame 1, since render() draws whichever frame the clip stands on.
  if (!currentChild_) {
    if (childsForRender_.empty()) return false;
    currentChild_ = childsForRender_.front();
    childsForRender_.pop_front();
    currentChild_->gotoFrame(1);
  }
  currentChild_->render();
  std::uint32_t frame = currentChild_->currentFrame();
  if (frame >= currentChild_->totalFrames()) {
    currentChild_ = nullptr;
    dispatchEvent(KP_RenderEvent(KP_RenderEvent::SPRITE_RENDERED));
  } else {
    currentChild_->gotoFrame(frame + 1);
  }
  return true;
}

void KP_DynamicAtlas::stopRendering() {
  // Both flags change before the event goes out, so a handler of RENDER_COMPLETE sees a finished
  // run and may start another.
  rendering_ = false;
  isLoaded_ = true;
  dispatchEvent(KP_RenderEvent(KP_RenderEvent::RENDER_COMPLETE));
}

void KP_DynamicAtlas::setColorFilter(double brightness, double contrast, double saturation, double hue) {
  // All zeros is the identity: nothing to do over pages of millions of pixels.
  if (brightness == 0 && contrast == 0 && saturation == 0 && hue == 0) return;
  rt::BitmapFilter filter = KE_AdjustColor::getFilter(brightness, contrast, saturation, hue);
  // Works in place on the current bitmaps, so a second call adds to the first, and a later run
  // draws into new bitmaps without the filter.
  for (auto& page : data_)
    if (page->bitmapData)
      page->bitmapData->applyFilter(*page->bitmapData, page->bitmapData->rect(), {0, 0}, filter);
}
