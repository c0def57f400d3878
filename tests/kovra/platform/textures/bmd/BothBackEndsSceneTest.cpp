// One scene of sprite and clip views, drawn on the GPU from the baked atlases and on the display
// list from the bitmap assets: the two pictures must agree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "kovra/platform/render/KP_RenderEvent.hpp"
#include "kovra/platform/textures/AtlasTestSupport.hpp"
#include "kovra/platform/textures/KP_GpuAssetLoader.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "kovra/platform/textures/bmd/KP_BmdAssetLoader.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/gpu/GpuTestSupport.hpp"

namespace {

using Names = std::vector<std::string>;

const Names kSceneArt{"Quarters", "Ring", "Dot", "Spinner", "Counter", "Blink"};

struct SceneLoader : KP_GpuAssetLoader {
  void prepareAtlases() override { addDynamicAtlas("Scene", 1).loadFromArray(kSceneArt); }
};

const rt::ClassInfo& artClass(const std::string& name) {
  return rt::ArtLibrary::main().make(name)->classInfo();
}

// The same views in either back end, under one container.
KP_ViewContainer* buildScene() {
  KP_ViewContainer* root = KP_ViewContainer::create();
  root->createSpriteView(artClass("Quarters"), false, 40, 40);
  root->createSpriteView(artClass("Ring"), false, 100, 40);
  KP_SpriteView* cropped = root->createSpriteView(artClass("Quarters"), false, 160, 40);
  cropped->setCropLeft(14);
  cropped->setCropBottom(8);
  KP_SpriteView* big = root->createSpriteView(artClass("Dot"), false, 230, 40);
  big->setScale(2);
  root->createClipView(artClass("Spinner"), false, 60, 40, 120)->gotoAndStop(6);
  root->createClipView(artClass("Counter"), false, 60, 110, 120)->gotoAndStop(100);
  root->createClipView(artClass("Blink"), false, 60, 200, 120)->gotoAndStop(1);
  root->createClipView(artClass("Blink"), false, 60, 250, 120)->gotoAndStop(2);
  return root;
}

void disposeScene(KP_ViewContainer* root) {
  root->removeAll(true);
  root->dispose();
}

// Opaque colour of a pixel over black: straight alpha from the GPU stage, which clears to
// black; premultiplied from the display list, which is transparent where nothing is drawn.
std::uint32_t rgbAt(const rt::ArgbImage& image, int x, int y) { return image.at(x, y) & 0xFFFFFFu; }

bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {16, 8, 0})
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
  return true;
}

// True when a colour change lies within `radius` pixels of (x, y).
bool onEdge(const rt::ArgbImage& image, int x, int y, int radius) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < image.width && ny < image.height &&
          !near(rgbAt(image, nx, ny), rgbAt(image, x, y), 8))
        return true;
    }
  return false;
}

struct BothBackEnds : atlastest::BakingTest {
  void TearDown() override {
    KP_View::gpuMode = false;
    KP_GpuAssets::setContext(nullptr);
  }
};

TEST_F(BothBackEnds, TheSameSceneShowsTheSameColoursOnTheGpuAndOnTheDisplayList) {
  gputest::HeadlessGpu g{320, 200};
  KP_GpuAssets::setContext(&g.context);
  SceneLoader loader;
  loader.load();
  ASSERT_EQ(loader.renderedSprites(), int(kSceneArt.size()));

  KP_View::gpuMode = true;
  KP_ViewContainer* gpuRoot = buildScene();
  g.gpu.addChild(gpuRoot->gpuView());
  rt::ArgbImage gpuPicture = g.gpu.renderToImage();
  rt::writePng(gpuPicture, atlastest::outputPath("scene-gpu.png"));
  g.gpu.removeChild(gpuRoot->gpuView());
  disposeScene(gpuRoot);

  KP_View::gpuMode = false;
  KP_BmdAssetLoader::registerArt(kSceneArt);
  rt::Stage stage;
  stage.setStageSize(320, 200);
  rt::DisplayStage display(stage);
  KP_ViewContainer* bmdRoot = buildScene();
  display.addChild(*bmdRoot->bmdView());
  rt::ArgbImage bmdPicture = display.render();
  rt::writePng(bmdPicture, atlastest::outputPath("scene-display-list.png"));
  display.removeChild(*bmdRoot->bmdView());
  disposeScene(bmdRoot);

  struct Sample {
    int x, y;
    std::uint32_t rgb;
    const char* what;
  } samples[] = {
      {30, 30, 0xFF0000, "quarters, top left"},
      {50, 30, 0x00FF00, "quarters, top right"},
      {30, 50, 0x0000FF, "quarters, bottom left"},
      {50, 50, 0xFFFFFF, "quarters, bottom right"},
      {100, 40, 0x22CC22, "ring fill"},
      {100, 31, 0xFF8800, "ring stroke"},
      {150, 30, 0x000000, "cropped off the left"},
      {165, 30, 0x00FF00, "kept right of the crop"},
      {170, 58, 0x000000, "cropped off the bottom"},
      {170, 50, 0xFFFFFF, "kept above the crop"},
      {220, 30, 0xCC2222, "scaled dot"},
      {40, 120, 0xCC22CC, "spinner's bar at frame 6"},
      {110 + 40, 120, 0xCC2222, "counter's dot at frame 100"},
      {110, 120, 0x000000, "the counter's dot has left"},
      {200, 120, 0xFFFF00, "blink on"},
      {250, 120, 0x000000, "blink off"},
      {300, 180, 0x000000, "background"},
  };
  for (const Sample& s : samples) {
    EXPECT_TRUE(near(rgbAt(gpuPicture, s.x, s.y), s.rgb, 3)) << "GPU: " << s.what;
    EXPECT_TRUE(near(rgbAt(bmdPicture, s.x, s.y), s.rgb, 3)) << "display list: " << s.what;
  }
  // Away from colour edges the pictures agree; on them the GPU's bilinear sampling may blend
  // a pixel or two differently (the scaled dot's edges span two pixels).
  int offEdge = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (!near(rgbAt(gpuPicture, x, y), rgbAt(bmdPicture, x, y), 8) && !onEdge(bmdPicture, x, y, 2)) {
        if (++offEdge <= 5) ADD_FAILURE() << "the back ends differ at (" << x << ", " << y << ")";
      }
  EXPECT_EQ(offEdge, 0) << "both pictures are in the build folder";
}

}  // namespace
