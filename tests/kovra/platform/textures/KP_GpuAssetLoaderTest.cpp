/*
 * Checks the loader that draws a set of atlases over several frames, turns their pages into GPU
 * textures and reports its progress. The first load() runs the hook that declares the atlases; the
 * drawing then shares the main hub's time slices, and the textures are registered before COMPLETE
 * is sent. Later loads and device resets draw the same atlases again and refill the same textures,
 * so an image on the stage keeps working. Several tests move the clock in a progress listener to
 * choose how many clips one tick draws.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AtlasTestSupport.hpp"
#include "kovra/platform/constatns/KP_TextureType.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/render/KP_RenderEvent.hpp"
#include "kovra/platform/textures/KP_DynamicAtlas.hpp"
#include "kovra/platform/textures/KP_GpuAssetLoader.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/gpu/GpuTestSupport.hpp"
#include "runtime/gpu/Image.hpp"

namespace {

using Names = std::vector<std::string>;
using Declarations = std::vector<std::pair<std::string, Names>>;

// A loader whose hook declares the atlases it is given.
struct FixtureLoader : KP_GpuAssetLoader {
  explicit FixtureLoader(Declarations atlases) : declared(std::move(atlases)) {}
  void prepareAtlases() override {
    ++prepared;
    // An error from loadFromArray passes through the hook to the caller of load(), after the
    // atlases before it were already added.
    for (auto& [name, clips] : declared) addDynamicAtlas(name, 1).loadFromArray(clips);
  }
  using KP_GpuAssetLoader::addDynamicAtlas;
  Declarations declared;
  int prepared = 0;
};

// What a loader sent, in order: the progress values and the completions.
struct LoaderLog {
  // Both listeners hold `this`, so the log must stay where it was built. The optional callbacks
  // run after the event has been recorded, so one that throws does not lose its value.
  explicit LoaderLog(KP_GpuAssetLoader& loader) {
    progress = loader.addEventListener(KP_RenderEvent::RENDER_PROGRESS, [this](rt::Event& e) {
      values.push_back(static_cast<KP_RenderEvent&>(e).value);
      if (onProgress) onProgress();
    });
    complete = loader.addEventListener(KP_GpuAssetLoader::COMPLETE, [this](rt::Event&) {
      ++completions;
      // Keeps how many progress values had come by each completion, which ties the two kinds of
      // event together in order.
      valuesAtCompletion.push_back(values.size());
      if (onComplete) onComplete();
    });
  }
  std::vector<double> values;
  std::vector<std::size_t> valuesAtCompletion;
  int completions = 0;
  std::function<void()> onProgress, onComplete;
  rt::ListenerHandle progress, complete;
};

struct LoaderTest : atlastest::BakingTest {
  void SetUp() override {
    BakingTest::SetUp();
    KP_GpuAssets::setContext(&g.context);
  }
  // The registry is static and would otherwise keep a pointer to this test's context after the
  // fixture is gone.
  void TearDown() override { KP_GpuAssets::setContext(nullptr); }

  // Shows the baked "Quarters" with its registration point at (50, 50) and checks its colours.
  testing::AssertionResult quartersShow(const char* when) {
    // The four points lie 10 pixels from (50, 50) on both axes, one in each quarter. The first
    // wrong colour is returned, with the moment it was seen.
    rt::ArgbImage picture = g.gpu.renderToImage();
    for (auto [x, y, rgb] :
         {std::tuple{40, 40, 0xFF0000u}, {60, 40, 0x00FF00u}, {40, 60, 0x0000FFu}, {60, 60, 0xFFFFFFu}})
      if (auto r = gputest::colorAt(picture, x, y, rgb); !r) return r << " " << when;
    return testing::AssertionSuccess();
  }
  rt::gpu::Image& showQuarters() {
    quarters = std::make_unique<rt::gpu::Image>(KP_GpuAssets::getTextureByName("Quarters"));
    quarters->setX(50);
    quarters->setY(50);
    // The parent gets a plain pointer and the fixture keeps the image. The texture must be
    // registered by now, so this comes after a finished load.
    g.gpu.addChild(quarters.get());
    return *quarters;
  }

  // Declared before the image, so that the image is destroyed first, while the GPU objects it uses
  // still exist.
  gputest::HeadlessGpu g{100, 100};
  std::unique_ptr<rt::gpu::Image> quarters;
};

const rt::ClassInfo& artClass(const std::string& name) {
  return rt::ArtLibrary::main().make(name)->classInfo();
}

TEST_F(LoaderTest, ProgressComesPerClipAcrossAtlasesThenCompleteOnceTheTexturesAreRegistered) {
  FixtureLoader loader(
      {{"First", {"Dot", "Spinner", "Quarters"}}, {"Second", {"Counter", "Ring"}}, {"Third", {}}});
  LoaderLog log(loader);
  // Two clips make 20 ms, more than the 17 of a slice. Of the five clips, load() itself draws two,
  // the next tick two and the tick after that the last.
  log.onProgress = [&] { clock->advance(10); };  // each clip costs 10 ms: two clips per tick
  // These checks run inside the completion callback because a listener must already find the
  // textures there; after the loop they would not prove that.
  log.onComplete = [&] {
    EXPECT_TRUE(KP_GpuAssets::getTextureByName("Quarters"));
    EXPECT_TRUE(KP_GpuAssets::getTextureAtlas("Second_0"));
    EXPECT_FALSE(KP_GpuAssets::getTextureAtlas("First")) << "pages are registered by page name only";
    ASSERT_TRUE(KP_GpuAssets::getTextureAtlas("Third_0")) << "an atlas without clips still gets its page";
    EXPECT_EQ(KP_GpuAssets::getTextureAtlas("Third_0")->size(), 0u);
  };
  loader.load();
  EXPECT_EQ(log.completions, 0) << "the drawing goes on over later frames";
  tickUntil([&] { return log.completions > 0; });
  // Progress counts clips over all atlases, so each of the five adds 0.2. The third atlas has no
  // clips and adds no step.
  EXPECT_EQ(log.values, (std::vector<double>{0.2, 0.4, 0.6, 0.8, 1}));
  EXPECT_EQ(log.completions, 1);
  EXPECT_EQ(log.valuesAtCompletion, (std::vector<std::size_t>{5}));
  EXPECT_EQ(loader.textureType(), KP_TextureType::getTypeByProfile(g.context.profile()));

  auto spinner = KP_GpuAssets::getTexturesByClass("", artClass("Spinner"));
  ASSERT_EQ(spinner.size(), 10u);
  // Ten frames give two-digit names, Spinner00 to Spinner09, and the class lookup must return them
  // in frame order.
  for (std::size_t i = 0; i < spinner.size(); ++i)
    EXPECT_EQ(spinner[i], KP_GpuAssets::getTextureByName("Spinner0" + std::to_string(i)));
  for (const auto& atlas : loader.atlases())
    for (const auto& page : atlas->data()) {
      EXPECT_FALSE(page->bitmapData) << page->name << "'s bitmap is released after the upload";
      EXPECT_TRUE(page->texture) << page->name;
    }
  showQuarters();
  EXPECT_TRUE(quartersShow("after the first run"));
}

// The registry's own step, without a loader: a drawn atlas's pages become textures, and a
// second drawing refills the same ones.
TEST_F(LoaderTest, TheRegistryMakesTheTexturesOfADrawnAtlasAndRefillsThemOnTheNextRun) {
  KP_DynamicAtlas atlas("Direct", KP_TextureType::LD);
  atlas.loadFromArray(std::vector<std::string>{"Quarters", "Spinner"});
  atlas.startRendering();
  tickUntil([&] { return !atlas.isRendering(); });
  KP_GpuAssets::createDynamicAtlas(atlas);
  ASSERT_EQ(atlas.data().size(), 1u);
  // Kept so that the checks below can tell a refilled texture from a new one.
  const KP_GpuAssets::TexturePtr texture = atlas.data()[0]->texture;
  ASSERT_TRUE(texture);
  EXPECT_FALSE(atlas.data()[0]->bitmapData) << "the page's bitmap is released after the upload";
  ASSERT_TRUE(KP_GpuAssets::getTextureAtlas("Direct_0"));
  EXPECT_EQ(KP_GpuAssets::getTexturesByClass("", artClass("Spinner")).size(), 10u);
  showQuarters();
  EXPECT_TRUE(quartersShow("after the first run"));

  // Nothing drawn since: refused, naming the page, and nothing changes.
  try {
    KP_GpuAssets::createDynamicAtlas(atlas);
    ADD_FAILURE() << "a page without a bitmap was uploaded";
  } catch (const KP_Error& e) {
    EXPECT_NE(std::string(e.what()).find("\"Direct_0\""), std::string::npos) << e.what();
  }
  EXPECT_EQ(atlas.data()[0]->texture, texture);

  // The pages gave up their bitmaps at the upload, so a new run has to draw them before the
  // registry accepts the atlas again.
  atlas.startRendering();
  tickUntil([&] { return !atlas.isRendering(); });
  KP_GpuAssets::createDynamicAtlas(atlas);
  EXPECT_EQ(atlas.data()[0]->texture, texture) << "refilled in place";
  // The frame's texture is the same object too, so the image made before the refill shows the new
  // pixels without being touched.
  EXPECT_EQ(KP_GpuAssets::getTextureByName("Quarters"), quarters->texture());
  EXPECT_TRUE(quartersShow("after the refill"));
}

TEST_F(LoaderTest, WorkThatFitsTheFirstSliceEndsBeforeLoadReturns) {
  FixtureLoader loader({{"Quick", {"Dot", "Ring"}}, {"Quicker", {"Blink"}}});
  LoaderLog log(loader);
  // The clock stands still, so no slice runs out: three progress values and the completion arrive
  // without a single tick.
  loader.load();
  EXPECT_EQ(log.values.size(), 3u);
  EXPECT_EQ(log.completions, 1);
}

TEST_F(LoaderTest, ALaterLoadRunsNoHookAndRefillsTheSameTextures) {
  FixtureLoader loader({{"Refill", {"Quarters", "Spinner"}}, {"RefillToo", {"Panel"}}});
  LoaderLog log(loader);
  loader.load();
  ASSERT_EQ(log.completions, 1);
  auto page = loader.atlases()[0]->data()[0]->texture;
  auto frame = KP_GpuAssets::getTextureByName("Quarters");
  showQuarters();
  ASSERT_TRUE(quartersShow("after the first run"));
  // With the page painted black, the right colours later on can only come from the refill and not
  // from pixels left by the first run.
  page->refill(gputest::solid(int(page->width()), int(page->height()), 0xFF000000));
  ASSERT_FALSE(quartersShow("with the page blackened"));

  loader.load();
  EXPECT_EQ(loader.prepared, 1);
  EXPECT_EQ(log.completions, 2);
  // Progress starts again in the second run, with three clips in each.
  EXPECT_EQ(log.values, (std::vector<double>{1.0 / 3, 2.0 / 3, 1, 1.0 / 3, 2.0 / 3, 1}));
  EXPECT_EQ(loader.atlases()[0]->data()[0]->texture, page) << "the page keeps its texture";
  EXPECT_EQ(KP_GpuAssets::getTextureByName("Quarters"), frame) << "and every frame its texture";
  EXPECT_EQ(quarters->texture(), frame);
  EXPECT_TRUE(quartersShow("after the second run"));
  for (const auto& atlas : loader.atlases())
    for (const auto& p : atlas->data())
      EXPECT_FALSE(p->bitmapData) << p->name << "'s bitmap is released after the refill";
}

// Takes the path of a real reset: the event is queued and the window handles it in its own tick.
// SDL_PushEvent returns 1 when the event was queued, and 0 when it was filtered out.
void resetDevice(gputest::HeadlessGpu& g) {
  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  g.window.tick();
}

TEST_F(LoaderTest, ADeviceResetRunsTheSecondRunWhetherIdleOrDrawing) {
  FixtureLoader loader(Declarations{{"Reset", Names{"Quarters", "Dot", "Ring", "Frac"}}});
  LoaderLog log(loader);
  loader.load();
  ASSERT_EQ(log.completions, 1);
  auto frame = KP_GpuAssets::getTextureByName("Quarters");
  showQuarters();

  resetDevice(g);  // idle: the run follows at once and fits one slice
  EXPECT_EQ(g.context.resetCount(), 1u);
  EXPECT_EQ(log.completions, 2);
  EXPECT_EQ(KP_GpuAssets::getTextureByName("Quarters"), frame);
  EXPECT_TRUE(quartersShow("after a reset while idle"));

  log.onProgress = [&] { clock->advance(20); };  // one clip per tick
  loader.load();
  ASSERT_TRUE(loader.isRunning());
  resetDevice(g);  // drawing: the pages already made are blank again, so it all runs once more
  ASSERT_TRUE(loader.isRunning());
  tickUntil([&] { return !loader.isRunning(); });
  // The first load and the idle reset gave two completions. The load that was interrupted
  // completes as the third, and the run that the reset asked for as the fourth.
  EXPECT_EQ(log.completions, 4);
  // Four values lie between the third and the fourth completion, so the extra run drew all four
  // clips and did not just carry on from where the reset came.
  EXPECT_EQ(log.valuesAtCompletion.back() - log.valuesAtCompletion[2], 4u);
  EXPECT_TRUE(quartersShow("after a reset while drawing"));
}

TEST_F(LoaderTest, MisuseFailsWithAClearError) {
  FixtureLoader loader(Declarations{{"Misuse", Names{"Dot"}}});
  // Atlases can be added only while the hook runs.
  EXPECT_THROW(loader.addDynamicAtlas("Outside", 1), KP_Error);
  KP_GpuAssets::setContext(nullptr);
  try {
    loader.load();
    ADD_FAILURE() << "no error without a GPU context";
  } catch (const KP_Error& e) {
    EXPECT_STREQ(e.what(), "KP_GpuAssetLoader.load: no GPU context is set (KP_GpuAssets::setContext)");
  }
  // The failed load does not count as the first one, so the hook is still to come.
  EXPECT_FALSE(loader.isPrepared());
  KP_GpuAssets::setContext(&g.context);

  // The first atlas is declared without trouble before the second one fails, so the empty list
  // shows that it was removed again.
  FixtureLoader bad({{"Fine", {"Dot"}}, {"Broken", {"Nope"}}});
  EXPECT_THROW(bad.load(), KP_Error);
  EXPECT_TRUE(bad.atlases().empty()) << "a hook that fails leaves no atlas behind";

  FixtureLoader none(Declarations{});
  LoaderLog log(none);
  none.load();
  EXPECT_EQ(log.completions, 1) << "nothing to draw is complete at once";
  EXPECT_TRUE(log.values.empty());
}

}  // namespace

namespace {

TEST_F(LoaderTest, ARunThatFailsMidwayDoesNotBlockTheNextLoad) {
  FixtureLoader loader({{"Fragile", {"Dot", "Ring"}}, {"FragileToo", {"Blink"}}});
  LoaderLog log(loader);
  bool fail = true;
  log.onProgress = [&] {
    // The exchange clears the flag as it throws, so only the first progress event fails and the
    // load after it runs undisturbed.
    if (std::exchange(fail, false)) throw KP_Error("listener failed");
  };
  // The first slice is drawn inside load(), so the listener's error comes out of that call.
  EXPECT_THROW(loader.load(), KP_Error);
  EXPECT_FALSE(loader.atlases().front()->isRendering()) << "the failed run has ended";
  loader.load();
  tickUntil([&] { return log.completions > 0; });
  EXPECT_EQ(log.completions, 1);
  // Ring comes after Dot, the clip whose report failed, so finding its texture shows that the
  // second load drew the whole atlas.
  EXPECT_TRUE(KP_GpuAssets::getTextureByName("Ring"));
}

}  // namespace
