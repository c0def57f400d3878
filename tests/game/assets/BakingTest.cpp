// The whole library baked by the game's loader, at the desktop's scales and at the largest of
// the devices the game runs on.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/assets/Assets.hpp"
#include "game/assets/GpuAssetLoader.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/gpu/GpuTestSupport.hpp"
#include "runtime/stage/Clock.hpp"
#include "runtime/stage/FrameHub.hpp"

namespace {

struct Scales {
  const char* screen;
  // Pixels per art unit for the level and for the menus. A cell of 52 units comes to 52 * 18 / 13
  // = 72 pixels on the desktop and 52 * 32 / 13 = 128 on the largest screen; 768 units of menu
  // height come to 640 and 1600, the heights of the screens.
  double game, menu;
};

// The view port's scales: 960 by 640 at 326 dpi, the simulated desktop, and 2560 by 1600 at
// 320 dpi, the largest screen of the device records (a cell of 128 pixels).
const Scales kDesktop{"desktop 960x640", 18.0 / 13, 5.0 / 6};
const Scales kLargest{"2560x1600", 32.0 / 13, 25.0 / 12};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Scales.
void PrintTo(const Scales& scales, std::ostream* out) {
  *out << scales.screen << " (game " << scales.game << ", menu " << scales.menu << ")";
}

struct Baking : testing::TestWithParam<Scales> {
  void SetUp() override {
    rt::ArtLibrary::setMain(rt::ArtLibrary::load(std::string(KOVRA_ASSETS) + "/art/library.xml"));
    rt::FrameHub::main().setClock(clock);
    KP_GpuAssets::setContext(&gpu.context);
  }
  // The context is global and points into gpu, which is destroyed with the fixture after this
  // call, so it is cleared first.
  void TearDown() override { KP_GpuAssets::setContext(nullptr); }
  std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
  gputest::HeadlessGpu gpu{64, 64};
};

TEST_P(Baking, EveryFrameOfEveryListGetsItsTextureOnAPage) {
  const Scales& scales = GetParam();
  GpuAssetLoader loader(scales.game, scales.menu);
  bool complete = false;
  auto done = loader.addEventListener(GpuAssetLoader::COMPLETE, [&](rt::Event&) { complete = true; });
  ASSERT_NO_THROW(loader.load());
  // The cap turns a baking that never completes into a failure instead of a hang; if load()
  // already reported completion, no tick runs.
  for (int frame = 0; !complete && frame < 2000; ++frame) rt::FrameHub::main().tick();
  ASSERT_TRUE(complete) << scales.screen << ": the baking did not end";

  for (const auto& atlas : loader.atlases()) {
    EXPECT_FALSE(atlas->data().empty()) << atlas->name();
    for (const auto& page : atlas->data()) EXPECT_TRUE(page->texture) << page->name << " has no texture";
  }
  std::vector<std::string> withoutTexture;
  for (const auto* list : {&Assets::GAME_ASSETS, &Assets::TILES, &Assets::GUI_ASSETS, &Assets::BACKGROUNDS})
    for (const std::string& name : *list) {
      auto frames = std::uint32_t(rt::ArtLibrary::main().make(name)->totalFrames());
      for (std::uint32_t i = 0; i < frames; ++i) {
        std::string texture = KP_GpuAssets::frameName(name, i, frames);
        if (!KP_GpuAssets::getTextureByName(texture)) withoutTexture.push_back(texture);
      }
    }
  // The message is built only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(withoutTexture.empty()) << scales.screen << ": " << withoutTexture.size()
                                      << " frames without a texture, the first " << withoutTexture.front();
}

// Suffixes must be unique within the suite: a third scale would also be called LargestDevice, so
// it needs a case of its own here.
INSTANTIATE_TEST_SUITE_P(Scales, Baking, testing::Values(kDesktop, kLargest),
                         [](const auto& info) { return info.index == 0 ? "Desktop" : "LargestDevice"; });

}  // namespace
