/*
 * Checks that art loaded from SVG files looks the same as librsvg's own rendering and reports
 * correct bounds. Both tests take their objects by symbol name from one shared library. The first
 * draws each row of kCases at the size and scale of a Reference and compares the pixels; the
 * second checks bounds without strokes against known numbers, then looks for paint outside the
 * bounds with strokes.
 */
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "runtime/art/ArtLibrary.hpp"
#include "runtime/display/BitmapData.hpp"

namespace {

const std::string kFolder = std::string(KOVRA_FIXTURES) + "/art-inputs";

// Loaded on the first call and shared by both tests afterwards.
const rt::ArtLibrary& inputs() {
  static const rt::ArtLibrary library = rt::ArtLibrary::load(kFolder + "/library.xml");
  return library;
}

// librsvg's own drawing of a file at its natural size: the reference ours must match.
struct Reference {
  int width = 0, height = 0;
  double scale = 1, originX = 0, originY = 0;  // user units to reference pixels
  cairo_surface_t* surface = nullptr;
  // The Reference owns its surface, which must outlive every call to pixel().
  ~Reference() { cairo_surface_destroy(surface); }

  // A null id renders the whole document; otherwise it is a fragment such as "#shadow_1".
  Reference(const std::string& file, const char* id) {
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), nullptr);
    double w = 0, h = 0;
    rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
    gboolean hasW, hasH, hasViewBox;
    RsvgLength lw, lh;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
    // One factor serves both axes, taken from the width: a file 10 pixels wide with a view box 40
    // units wide gives 0.25. Without a view box, one unit stays one pixel and the origin stays at
    // 0.
    if (hasViewBox) scale = w / viewBox.width, originX = viewBox.x, originY = viewBox.y;
    width = int(std::lround(w)), height = int(std::lround(h));
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, w, h};
    rsvg_handle_render_layer(handle, cr, id, &viewport, nullptr);
    cairo_destroy(cr);
    // Cairo requires a flush before the surface memory is read directly, as pixel() does.
    cairo_surface_flush(surface);
    g_object_unref(handle);
  }
  // Premultiplied, as Cairo keeps it.
  std::uint32_t pixel(int x, int y) const {
    // The stride is in bytes and may exceed 4 × width, so the row is found with byte arithmetic
    // before the cast to 32-bit pixels. x and y must lie inside the surface.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  }
};

// Rounds to nearest: 0x80FF8040 becomes 0x80804020, since (0xFF × 128 + 127) / 255 is 128.
std::uint32_t premultiplied(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  auto channel = [&](int shift) { return ((argb >> shift & 0xFF) * a + 127) / 255 << shift; };
  return a << 24 | channel(16) | channel(8) | channel(0);
}

// Channels become int before the subtraction, so a negative difference does not wrap.
int channelDifference(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
  return most;
}

struct Case {
  const char* symbol;
  int frame;
  const char* file;
  const char* id;  // null: the whole file
};
const Case kCases[] = {
    {"NoViewBox", 1, "icon.svg", nullptr},
    {"Points", 1, "points.svg", nullptr},
    {"Centimetres", 1, "centimetres.svg", nullptr},
    {"Pixels", 1, "pixels.svg", nullptr},
    {"Blurred", 1, "blur.svg", nullptr},
    {"BlurredFrames", 1, "blur.svg", "#shadow_1"},
    {"BlurredFrames", 2, "blur.svg", "#shadow_2"},
};

TEST(SvgInput, EveryKindOfFileDrawsAsLibrsvgDrawsItAtItsNaturalSize) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.symbol) + " frame " + std::to_string(c.frame));
    const Reference reference(kFolder + "/art/" + c.file, c.id);
    auto clip = inputs().make(c.symbol);
    clip->gotoAndStop(c.frame);
    rt::BitmapData ours(reference.width, reference.height);
    const double s = reference.scale;
    // Maps the view box origin to pixel (0, 0): with origin -20 and scale 2, x = -20 goes to -40 +
    // 40 = 0.
    ours.draw(*clip, rt::Matrix{s, 0, 0, s, -reference.originX * s, -reference.originY * s});
    std::filesystem::create_directories(KOVRA_TEST_OUTPUT);
    ours.writePng(std::string(KOVRA_TEST_OUTPUT) + "/svg_input_" + c.symbol + std::to_string(c.frame) +
                  ".png");
    int worst = 0, painted = 0;
    for (int y = 0; y < reference.height; ++y)
      for (int x = 0; x < reference.width; ++x) {
        // Compared premultiplied, because the straight colour of a nearly transparent pixel is too
        // coarse to compare.
        worst =
            std::max(worst, channelDifference(premultiplied(ours.getPixel32(x, y)), reference.pixel(x, y)));
        if (reference.pixel(x, y) >> 24) ++painted;
      }
    // Two blank pictures would match perfectly, so the reference must show something.
    EXPECT_GT(painted, 10);
    EXPECT_LE(worst, 4);
  }
}

TEST(SvgInput, BoundsAreInUserUnitsAndHoldEveryPaintedPixel) {
  const struct {
    const char* symbol;
    rt::Rectangle withoutStrokes;
  } sizes[] = {
      {"NoViewBox", {3, 3, 18, 18}},
      {"Points", {-18, -8, 36, 16}},    // 48 pt across, but 40 user units
      {"Centimetres", {2, 2, 36, 16}},  // 10 cm across
      {"Pixels", {-18, -8, 36, 16}},    // 10 px across
  };
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.symbol);
    auto clip = inputs().make(s.symbol);
    const rt::Rectangle r = clip->getRect(*clip);
    EXPECT_NEAR(r.x, s.withoutStrokes.x, 1e-3);
    EXPECT_NEAR(r.y, s.withoutStrokes.y, 1e-3);
    EXPECT_NEAR(r.width, s.withoutStrokes.width, 1e-3);
    EXPECT_NEAR(r.height, s.withoutStrokes.height, 1e-3);
  }
  // Drawn at scale 1 with a wide margin: nothing painted lies outside the bounds with strokes.
  constexpr int margin = 40;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.symbol) + " frame " + std::to_string(c.frame));
    auto clip = inputs().make(c.symbol);
    clip->gotoAndStop(c.frame);
    const rt::Rectangle box = clip->getBounds(*clip);
    const int width = int(std::ceil(box.width)) + 2 * margin,
              height = int(std::ceil(box.height)) + 2 * margin;
    rt::BitmapData bitmap(width, height);
    // Moves the corner of the bounds to (margin, margin): a box.x of -18 gives a shift of 58 and
    // lands on 40.
    bitmap.draw(*clip, rt::Matrix{1, 0, 0, 1, margin - box.x, margin - box.y});
    int inside = 0, outside = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        if (!(bitmap.getPixel32(x, y) >> 24)) continue;
        // Pixel x covers x to x + 1 and counts as inside if it touches the box, which admits
        // partly covered edge pixels: column 39 passes, 38 does not.
        const bool in =
            x + 1 >= margin && x <= margin + box.width && y + 1 >= margin && y <= margin + box.height;
        (in ? inside : outside)++;
      }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
  }
  // The soft shadow reaches past the ellipse it blurs.
  auto blurred = inputs().make("Blurred");
  EXPECT_GT(blurred->getBounds(*blurred).height, 16 + 12);
}

}  // namespace
