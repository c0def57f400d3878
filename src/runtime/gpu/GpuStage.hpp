#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/geom/ArgbImage.hpp"
#include "runtime/gpu/Container.hpp"
#include "runtime/gpu/Painter.hpp"
#include "runtime/gpu/TouchProcessor.hpp"
#include "runtime/stage/sdl/PointerInput.hpp"

namespace rt {
class Window;
}

namespace rt::gpu {

class GpuContext;
class TexturePage;

// The root of the GPU scene graph: a container whose space is stage coordinates, mapped onto
// the view port (pixels of the renderer's picture). Each frame it clears to its colour, draws
// the tree in one walk (transforms on the CPU, consecutive images of one texture in one
// SDL_RenderGeometry call), then draws the overlay (the display list's picture) over it.
class GpuStage : public Container {
  KOVRA_CLASS("runtime.gpu::GpuStage", Container)
 public:
  GpuStage(GpuContext& context, int stageWidth, int stageHeight);
  ~GpuStage() override;

  GpuContext& context() const noexcept { return context_; }

  int stageWidth() const noexcept { return stageWidth_; }
  int stageHeight() const noexcept { return stageHeight_; }
  void setStageSize(int width, int height);
  // The part of the renderer's picture the stage fills; (0, 0, stage size) until set.
  const Rectangle& viewPort() const noexcept { return viewPort_; }
  void setViewPort(const Rectangle& viewPort);
  // The colour the picture is cleared to, 0xRRGGBB.
  std::uint32_t color() const noexcept { return color_; }
  void setColor(std::uint32_t color) noexcept { color_ = color & 0xFFFFFFu; }

  // Called once per drawn frame; the picture it returns (premultiplied, stage-sized) is drawn
  // over the scene. nullptr or an empty picture draws nothing.
  void setOverlaySource(std::function<const ArgbImage*()> source) { overlaySource_ = std::move(source); }

  // Draws this stage for every frame the window presents and takes its pointer input. The
  // window must outlive the stage, or be detached first.
  void attachTo(Window& window);
  void detach();

  // Draws one picture into the renderer (not presented).
  void render();
  // Draws one picture and reads it back.
  ArgbImage renderToImage();
  // SDL_RenderGeometry calls of the last render(), the overlay not counted.
  int lastDrawCalls() const noexcept { return lastDrawCalls_; }

  TouchProcessor& touchProcessor() noexcept { return touches_; }
  // Pointer input in pixels of the renderer's picture.
  void handlePointer(const PointerInput& input);

  // Stage points outside every node still hit the stage itself.
  Node* hitTest(Point local) override;
  void dispose() override;

 private:
  void drawOverlay();

  GpuContext& context_;
  int stageWidth_;
  int stageHeight_;
  Rectangle viewPort_;
  std::uint32_t color_ = 0x000000;
  std::function<const ArgbImage*()> overlaySource_;
  std::unique_ptr<TexturePage> overlay_;
  std::vector<std::uint32_t> overlayPixels_;
  Painter painter_;
  TouchProcessor touches_;
  Window* window_ = nullptr;
  int lastDrawCalls_ = 0;
};

}  // namespace rt::gpu
