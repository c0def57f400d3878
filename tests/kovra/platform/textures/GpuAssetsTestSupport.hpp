/*
 * Gives registry tests one headless GPU context per suite, with helpers that build small atlases
 * and turn textures back into names. The context is set on the static registry before the first
 * test and taken off again before it is deleted, so the registry is not left with a dangling
 * pointer.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/files/XmlDocument.hpp"
#include "runtime/gpu/GpuContext.hpp"
#include "runtime/stage/FrameHub.hpp"
#include "runtime/stage/Stage.hpp"
#include "runtime/stage/sdl/Window.hpp"

namespace gpuassetstest {

using Names = std::vector<std::string>;

// One headless GPU context for the registry, which lives as long as the program.
class KP_GpuAssetsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The final 0 means that a video driver already set in the environment is kept.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    gpu = new Gpu;
    KP_GpuAssets::setContext(&gpu->context);
  }
  static void TearDownTestSuite() {
    KP_GpuAssets::setContext(nullptr);
    delete gpu;
  }

  // An atlas of 8 by 8 frames in a row, each filled with `argb`.
  static rt::gpu::TextureAtlas& atlas(const std::string& name, const Names& frames,
                                      std::uint32_t argb = 0xFF336699) {
    // Three frames give a page of 24 by 8 pixels, with the frames at x 0, 8 and 16.
    rt::BitmapData page(8 * int(frames.size()), 8, argb);
    std::string xml = "<TextureAtlas>";
    for (std::size_t i = 0; i < frames.size(); ++i)
      xml += "<SubTexture name=\"" + frames[i] + "\" x=\"" + std::to_string(8 * i) +
             "\" y=\"0\" width=\"8\" height=\"8\"/>";
    return KP_GpuAssets::createAtlas(name, page, rt::XmlDocument::parse(xml + "</TextureAtlas>", name));
  }
  // A texture matching none of the names in `known` stays "?", so a test must fill that list
  // first. If two known names share a texture, the later one wins.
  static Names names(const KP_GpuAssets::Textures& textures) {
    Names out;
    for (const auto& t : textures) {
      out.push_back("?");
      for (const std::string& n : known)
        if (KP_GpuAssets::getTextureByName(n) == t) out.back() = n;
    }
    return out;
  }
  static rt::ClassInfo artClass(std::string_view name) {
    return rt::ClassInfo(name, &rt::Object::staticClassInfo());
  }

  // The order of the members matters: each is built from the one above it, and they are destroyed
  // in reverse.
  struct Gpu {
    rt::FrameHub hub;
    rt::Stage stage{hub};
    rt::Window window{stage, rt::Window::headlessOptions(32, 32)};
    rt::gpu::GpuContext context{window};
  };
  static inline Gpu* gpu = nullptr;
  static inline Names known;
};

}  // namespace gpuassetstest
