/*
 * Gives the GPU tests a window without a display, a GPU scene attached to it, and small helpers
 * that paint test bitmaps and compare pixels. A test adds nodes to the scene, draws a frame and
 * passes the resulting picture to the colour check. Bitmaps are filled from straight-alpha colours
 * but hold premultiplied ones, while the check compares stored channels directly, so it suits
 * opaque pixels.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/geom/ArgbImage.hpp"
#include "runtime/gpu/GpuContext.hpp"
#include "runtime/gpu/GpuStage.hpp"
#include "runtime/gpu/StraightAlpha.hpp"
#include "runtime/stage/sdl/Window.hpp"

namespace gputest {

// A headless window with a GPU stage of the same size drawn into it.
struct HeadlessGpu {
  explicit HeadlessGpu(int width = 200, int height = 150)
      : window(stage, rt::Window::headlessOptions(width, height, clock)),
        context(window),
        gpu(context, width, height) {
    gpu.attachTo(window);
  }
  // The members are built in this order whatever the constructor's list says: the window needs the
  // stage and the clock, the context needs the window, and the scene needs the context.
  // Destruction runs the other way, so the scene goes before what it draws with.
  rt::FrameHub hub;
  rt::Stage stage{hub};
  std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
  rt::Window window;
  rt::gpu::GpuContext context;
  rt::gpu::GpuStage gpu;
};

// A bitmap of one straight-alpha colour 0xAARRGGBB, stored premultiplied as every ArgbImage.
inline rt::ArgbImage solid(int width, int height, std::uint32_t argb) {
  rt::ArgbImage image(width, height);
  for (auto& p : image.pixels) p = rt::gpu::StraightAlpha::toPremultiplied(argb);
  return image;
}

// Overwrites the pixels instead of blending, and does not clip: the caller keeps the rectangle
// inside the image.
inline void fillRect(rt::ArgbImage& image, int x0, int y0, int w, int h, std::uint32_t argb) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) image.at(x, y) = rt::gpu::StraightAlpha::toPremultiplied(argb);
}

// Checks an opaque picture's colour 0xRRGGBB at a pixel, each channel within `tolerance`.
inline testing::AssertionResult colorAt(const rt::ArgbImage& image, int x, int y, std::uint32_t rgb,
                                        int tolerance = 3) {
  // Checked before the pixel is read, so a mistyped coordinate becomes a test failure and not a
  // read outside the image.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height)
    return testing::AssertionFailure() << "(" << x << ", " << y << ") lies outside the picture";
  // The alpha byte is neither compared nor reported.
  std::uint32_t p = image.at(x, y);
  for (int shift : {16, 8, 0}) {
    int got = int((p >> shift) & 0xFF), want = int((rgb >> shift) & 0xFF);
    if (std::abs(got - want) > tolerance) {
      char text[96];
      std::snprintf(text, sizeof text, "at (%d, %d): 0x%06X, expected 0x%06X", x, y, unsigned(p & 0xFFFFFF),
                    unsigned(rgb));
      return testing::AssertionFailure() << text;
    }
  }
  return testing::AssertionSuccess();
}

inline std::string outputPath(const std::string& file) { return std::string(KOVRA_BUILD_DIR) + "/" + file; }

}  // namespace gputest
