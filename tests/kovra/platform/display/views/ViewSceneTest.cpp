// One scene of sprite and clip views drawn by both back ends: the GPU stage's picture and the
// display list's picture must show the same colours where the scene has something to show.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "runtime/display/BitmapData.hpp"

namespace {

using viewtest::BackEnd;

// Serves as the GPU stage's colour and again in over(), so both pictures are compared on the same
// ground.
constexpr std::uint32_t kBackground = 0x202020;
constexpr int kWidth = 240, kHeight = 160;

// Creates its views in whichever back end is active at the call, so both passes get the same
// scene. The root sits at (10, 10), so a direct child appears 10 pixels right of and below its own
// position.
KP_ViewContainer* buildScene() {
  KP_ViewContainer* root = KP_ViewContainer::create();
  root->setPosition(10, 10);
  root->createSpriteView(viewtest::kBox, false, 30, 20)->setScale(2);
  KP_SpriteView* cropped = root->createSpriteView(viewtest::kBox, false, 90, 20);
  // Cropping trims the art without moving the rest. The box covers x 90 to 110 and y 25 to 35 in
  // the picture, and after the crop it starts at x 95 and y 27, which is why (92, 31) and (100,
  // 26) must show background.
  cropped->setCropLeft(5);
  cropped->setCropTop(2);
  KP_SpriteView* door = root->createSpriteView(viewtest::kDoor, false, 190, 50);
  door->setRotation(90);
  door->setScale(0.5);
  KP_ClipView* blue = root->createClipView(viewtest::kLamp, false, 60, 40, 80);
  // The clips are stopped so that each pass draws the same frame.
  blue->gotoAndStop(2);
  blue->setScale(3);
  KP_ClipView* faded = root->createClipView(viewtest::kLamp, false, 60, 100, 80);
  faded->gotoAndStop(3);
  faded->setScale(3);
  faded->setAlpha(0.5);
  KP_ViewContainer* nested = root->createViewContainer(120, 80);
  nested->setScale(2);
  // The parent's scale doubles the offset of 5, so the clip's point lies at 10 + 120 + 2 * 5 = 140
  // across and 90 down, close to the sample at (146, 96).
  nested->createClipView(viewtest::kStarSlotBig, false, 60, 5, 0)->stop();
  return root;
}

// Empties the nested containers one level down, which is as deep as the scene goes, before the
// root disposes its own children.
void disposeScene(KP_ViewContainer* root) {
  for (KP_View* child : std::vector<KP_View*>(root->children()))
    if (auto* box = dynamic_cast<KP_ViewContainer*>(child)) box->removeAll(true);
  root->removeAll(true);
  root->dispose();
}

// A premultiplied picture over the background, as 0xRRGGBB.
std::uint32_t over(std::uint32_t pixel) {
  // The colour channels already carry their alpha, so only the background is scaled. For
  // 0x80808000, a is about 0.502: red and green become 128 + 32 * 0.498, about 144, and blue about
  // 16, which gives the 0x909010 expected of the faded clip.
  const double a = (pixel >> 24) / 255.0;
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const double c = ((pixel >> shift) & 0xFF) + ((kBackground >> shift) & 0xFF) * (1 - a);
    out |= std::uint32_t(c + 0.5) << shift;
  }
  return out;
}

// Compares channel by channel, and a difference equal to the tolerance still passes.
bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {16, 8, 0})
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
  return true;
}

TEST(ViewScene, BothBackEndsDrawTheSameColours) {
  rt::ArgbImage gpuPicture;
  {
    // Each back end lives in its own block and ends before the next begins. The scene is disposed
    // inside the block, and only the picture outlives it.
    BackEnd gpu(true);
    rt::gpu::GpuStage& stage = viewtest::Gpu::get().stage();
    stage.setColor(kBackground);
    KP_ViewContainer* root = buildScene();
    stage.addChild(root->gpuView());
    gpuPicture = stage.renderToImage();
    disposeScene(root);
  }
  rt::ArgbImage listPicture;
  {
    BackEnd displayList(false);
    rt::Stage runtime;
    runtime.setStageSize(kWidth, kHeight);
    rt::DisplayStage stage(runtime);
    KP_ViewContainer* root = buildScene();
    stage.addChild(*root->bmdView());
    listPicture = stage.render();
    disposeScene(root);
  }
  std::filesystem::create_directories(viewtest::outputPath(""));
  // Both pictures are written before the first assertion, so they can be looked at when a
  // comparison fails.
  rt::writePng(gpuPicture, viewtest::outputPath("view-scene-gpu.png"));
  rt::writePng(listPicture, viewtest::outputPath("view-scene-display-list.png"));
  ASSERT_EQ(gpuPicture.width, kWidth);
  ASSERT_EQ(listPicture.width, kWidth);

  struct Sample {
    const char* what;
    int x, y;
    std::uint32_t rgb;
  };
  const Sample samples[] = {
      {"box, left half", 30, 30, 0xFF0000},
      {"box, right half", 50, 30, 0x0000FF},
      {"cropped box, left half", 97, 31, 0xFF0000},
      {"cropped box, right half", 105, 31, 0x0000FF},
      {"cropped away on the left", 92, 31, kBackground},
      {"cropped away at the top", 100, 26, kBackground},
      {"turned door", 170, 62, 0xFFFFFF},
      {"clip at frame 2", 50, 90, 0x0000FF},
      {"clip at frame 3, half transparent", 110, 90, 0x909010},
      {"clip in a scaled container", 146, 96, 0x405060},
      {"nothing", 5, 150, kBackground},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.what);
    const std::uint32_t gpu = gpuPicture.at(s.x, s.y) & 0xFFFFFF;
    // The GPU picture was drawn onto the coloured stage, so dropping its alpha is enough. The
    // display list's picture is still transparent and has to be laid over the background first.
    const std::uint32_t list = over(listPicture.at(s.x, s.y));
    EXPECT_TRUE(near(gpu, list, 3)) << std::hex << gpu << " against " << list;
    // Agreement alone would also pass if both pictures were wrong in the same way, so the colour
    // is checked against a fixed value too.
    EXPECT_TRUE(near(gpu, s.rgb, 3)) << std::hex << gpu << " expected " << s.rgb;
  }
}

}  // namespace
