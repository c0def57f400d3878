/*
 * Connects a window to a tree of nodes. A draw request clears the renderer, draws the children
 * through a matrix that maps stage units onto the view port, and puts the overlay on top; pointer
 * input goes through the same mapping backwards and on to the touch handling. attachTo and detach
 * install and remove the window handlers, which hold a pointer to this stage. Stage size and view
 * port are set separately: after construction, changing one leaves the other as it was.
 */
#include "runtime/gpu/GpuStage.hpp"

#include "runtime/gpu/GpuContext.hpp"
#include "runtime/gpu/StraightAlpha.hpp"
#include "runtime/gpu/TexturePage.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"
#include "runtime/stage/sdl/Window.hpp"

namespace rt::gpu {

GpuStage::GpuStage(GpuContext& context, int stageWidth, int stageHeight)
    : context_(context), stageWidth_(0), stageHeight_(0), painter_(context.renderer()), touches_(*this) {
  markAsStage();
  setStageSize(stageWidth, stageHeight);
  viewPort_ = Rectangle{0, 0, double(stageWidth), double(stageHeight)};
}

GpuStage::~GpuStage() { detach(); }

void GpuStage::setStageSize(int width, int height) {
  // Zero must be refused because render and drawOverlay divide by the stage size.
  if (width <= 0 || height <= 0)
    throw Error("GpuStage: stage size must be positive, not " + std::to_string(width) + " by " +
                std::to_string(height));
  stageWidth_ = width;
  stageHeight_ = height;
}

void GpuStage::setViewPort(const Rectangle& viewPort) {
  // handlePointer divides by the view port's size, so an empty one is refused before anything
  // changes.
  if (viewPort.isEmpty())
    throw Error("GpuStage: the view port must have a positive size, not " + numberToText(viewPort.width) +
                " by " + numberToText(viewPort.height));
  viewPort_ = viewPort;
}

void GpuStage::attachTo(Window& window) {
  // Leaves the earlier window first; otherwise its handlers would go on calling this stage.
  detach();
  window_ = &window;
  window.setDrawHandler([this] { render(); });
  window.setPointerHandler([this](const PointerInput& input) { handlePointer(input); });
}

void GpuStage::detach() {
  if (!window_) return;
  window_->setDrawHandler(nullptr);
  window_->setPointerHandler(nullptr);
  window_ = nullptr;
}

void GpuStage::handlePointer(const PointerInput& input) {
  // With a view port 1600 wide at x = 100 and a stage 800 wide, input x 900 becomes (900 - 100) *
  // 800 / 1600 = 400.
  Point p{(input.x - viewPort_.x) * stageWidth_ / viewPort_.width,
          (input.y - viewPort_.y) * stageHeight_ / viewPort_.height};
  switch (input.kind) {
    case PointerInput::Kind::Down:
      touches_.began(input.id, p);
      break;
    case PointerInput::Kind::Move:
      touches_.moved(input.id, p);
      break;
    case PointerInput::Kind::Up:
      touches_.ended(input.id, p);
      break;
  }
}

Node* GpuStage::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  // Children are asked first. A point that hits none of them but lies within the stage, edges
  // included, reports the stage itself.
  if (Node* hit = Container::hitTest(local)) return hit;
  bool inside = local.x >= 0 && local.y >= 0 && local.x <= stageWidth_ && local.y <= stageHeight_;
  return inside ? this : nullptr;
}

void GpuStage::dispose() {
  // Comes first so that the window cannot call into the stage while its children are being
  // disposed.
  detach();
  Container::dispose();
}

void GpuStage::render() {
  SDL_Renderer* renderer = context_.renderer();
  // Each cast keeps the low eight bits: colour 0x336699 gives 0x33, 0x66 and 0x99.
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(color_ >> 16), static_cast<Uint8>(color_ >> 8),
                         static_cast<Uint8>(color_), 255);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_RenderClear(renderer);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  // Needed only when the view port leaves part of the output uncovered: it stops children that
  // reach past the stage from painting the border.
  bool clip = viewPort_.x > 0 || viewPort_.y > 0 || viewPort_.right() < outW || viewPort_.bottom() < outH;
  if (clip) {
    SDL_Rect r{static_cast<int>(viewPort_.x), static_cast<int>(viewPort_.y),
               static_cast<int>(viewPort_.width), static_cast<int>(viewPort_.height)};
    SDL_RenderSetClipRect(renderer, &r);
  }
  DrawState base;
  // The inverse of the mapping in handlePointer; the two must change together, or touches miss
  // what is drawn.
  base.matrix =
      Matrix{viewPort_.width / stageWidth_, 0, 0, viewPort_.height / stageHeight_, viewPort_.x, viewPort_.y};
  painter_.resetDrawCalls();
  Container::draw(painter_, base);
  // Flushed before the count is read and the overlay drawn, so that whatever the painter still
  // holds is counted and lies below the overlay.
  painter_.flush();
  lastDrawCalls_ = painter_.drawCalls();
  // Runs while the clip is still set, so the overlay is cut to the view port too.
  drawOverlay();
  if (clip) SDL_RenderSetClipRect(renderer, nullptr);
}

void GpuStage::drawOverlay() {
  const ArgbImage* image = overlaySource_ ? overlaySource_() : nullptr;
  if (!image || image->empty()) return;
  // The last row needs only its width, not a whole stride: 10 by 3 with stride 16 needs 16 * 2 +
  // 10 = 42 pixels.
  if (image->stride < image->width ||
      image->pixels.size() <
          static_cast<std::size_t>(image->stride) * static_cast<std::size_t>(image->height - 1) +
              static_cast<std::size_t>(image->width)) {
    DebugLog::write("GpuStage: the overlay picture holds fewer pixels than its size says; not drawn");
    return;
  }
  // The page is kept from frame to frame and replaced only when the picture's size changes.
  if (!overlay_ || overlay_->context() != &context_ || overlay_->pixelWidth() != image->width ||
      overlay_->pixelHeight() != image->height)
    overlay_ = std::make_unique<TexturePage>(context_, image->width, image->height);
  if (!overlay_->handle()) return;
  overlayPixels_.resize(static_cast<std::size_t>(image->width) * image->height);
  for (int y = 0; y < image->height; ++y) {
    const std::uint32_t* from = image->pixels.data() + static_cast<std::size_t>(y) * image->stride;
    std::uint32_t* to = overlayPixels_.data() + static_cast<std::size_t>(y) * image->width;
    // Rows are packed to the picture's width and turned to straight alpha, the form uploadStraight
    // is given below.
    for (int x = 0; x < image->width; ++x) to[x] = StraightAlpha::fromPremultiplied(from[x]);
  }
  overlay_->uploadStraight(overlayPixels_.data(), image->width);
  // The picture is measured in stage units from the top left corner, so one smaller than the stage
  // covers only part of it.
  double sx = viewPort_.width / stageWidth_, sy = viewPort_.height / stageHeight_;
  SDL_FRect target{static_cast<float>(viewPort_.x), static_cast<float>(viewPort_.y),
                   static_cast<float>(image->width * sx), static_cast<float>(image->height * sy)};
  SDL_SetTextureScaleMode(overlay_->handle(), SDL_ScaleModeNearest);
  SDL_RenderCopyF(context_.renderer(), overlay_->handle(), nullptr, &target);
}

ArgbImage GpuStage::renderToImage() {
  render();
  // Read straight after drawing, since presenting may leave the back buffer's contents undefined.
  return context_.readPixels();
}

}  // namespace rt::gpu
