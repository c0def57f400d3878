/*
 * Draws small scenes through the headless GPU and samples pixels of the result, covering
 * transforms, alpha, filters, texture frames and the view port. One fixture builds a scene shared
 * by two tests; the others set up their own. Pictures come either from a window tick followed by
 * reading the window's pixels, or straight from rendering the scene to an image. Where pixels
 * cannot tell how the work was done, the tests look at the number of draw calls of the last frame.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "GpuTestSupport.hpp"
#include "runtime/gpu/ColorAdjust.hpp"
#include "runtime/gpu/Image.hpp"
#include "runtime/gpu/PngFile.hpp"
#include "runtime/gpu/Quad.hpp"
#include "runtime/gpu/Texture.hpp"
#include "runtime/gpu/TextureAtlas.hpp"

namespace {

using gputest::colorAt;
using rt::gpu::Container;
using rt::gpu::Image;
using rt::gpu::Quad;
using rt::gpu::Texture;

constexpr std::uint32_t kBackground = 0x202020;

// Nested containers with every kind of transform, an image with rewritten corners, a solid
// quad and an overlay standing for the display list's picture.
struct FixtureScene : testing::Test {
  // Comes first because the textures below are made with its context in their initialisers.
  gputest::HeadlessGpu g{320, 240};
  Quad red{40, 30, 0xFF0000};
  Container half;
  Quad white{20, 20, 0xFFFFFF};
  Container doubled;
  std::shared_ptr<Texture> green = Texture::fromImage(g.context, gputest::solid(16, 16, 0xFF00FF00));
  Image greenImage{green};
  Container turned;
  Quad blue{20, 10, 0x0000FF};
  // No trimming frame is given, but a pivot at the centre of the 20 by 20 pixels, which the image
  // made from the texture takes over.
  std::shared_ptr<Texture> yellow =
      Texture::region(Texture::fromImage(g.context, gputest::solid(20, 20, 0xFFFFFF00)), {0, 0, 20, 20},
                      std::nullopt, {10, 10});
  Image pivoted{yellow};
  Quad skewed{20, 20, 0xFFFFFF};
  // The left two columns are cyan and the right two magenta, so a wrong texture coordinate shows
  // up as a wrong colour.
  std::shared_ptr<Texture> halves = [&] {
    rt::ArgbImage image = gputest::solid(4, 4, 0xFF00FFFF);
    gputest::fillRect(image, 2, 0, 2, 4, 0xFFFF00FF);
    return Texture::fromImage(g.context, image);
  }();
  Image rewritten{halves, false};
  Quad underOverlay{30, 30, 0x00FF00};
  // As large as the stage, so overlay pixels and stage pixels share coordinates.
  rt::ArgbImage overlay{320, 240};

  void SetUp() override {
    g.gpu.setColor(kBackground);
    red.setX(10), red.setY(10);
    g.gpu.addChild(&red);
    // The alpha sits on the container and must reach the white quad inside: over red this gives
    // full red and about 0x80 for green and blue.
    half.setAlpha(0.5);
    half.setX(20), half.setY(15);
    half.addChild(&white);
    g.gpu.addChild(&half);
    // The 16 by 16 image inside comes out 32 by 32, covering x 100..132, y 20..52.
    doubled.setX(100), doubled.setY(20), doubled.setScaleX(2), doubled.setScaleY(2);
    doubled.addChild(&greenImage);
    g.gpu.addChild(&doubled);
    // Inside the doubled container this position becomes x 100 + 2 * 200 = 500, beyond the stage's
    // 320.
    turned.setX(200), turned.setY(100), turned.setRotation(std::numbers::pi / 2);
    turned.addChild(&blue);
    doubled.addChild(&turned);  // nested: turned sits inside the doubled container
    pivoted.setX(60), pivoted.setY(150);
    g.gpu.addChild(&pivoted);
    // The skew tilts the vertical edges: a point y below the top moves left by y * sin 45° and
    // lies only y * cos 45° down. The 20 high quad thus ends about 14 pixels below its top,
    // shifted left by the same 14.
    skewed.setX(120), skewed.setY(150), skewed.setSkewX(std::numbers::pi / 4);
    g.gpu.addChild(&skewed);
    // Stretched to 60 by 40 with the right corners showing the middle of the texture: only its
    // left (cyan) half shows.
    rewritten.setX(250), rewritten.setY(20);
    rewritten.setVertexPosition(Image::TopRight, 60, 0);
    rewritten.setVertexPosition(Image::BottomLeft, 0, 40);
    rewritten.setVertexPosition(Image::BottomRight, 60, 40);
    // Half the texture's width is now spread over the full 60 pixels; without this the right part
    // would turn magenta.
    rewritten.setTexCoords(Image::TopRight, 0.5, 0);
    rewritten.setTexCoords(Image::BottomRight, 0.5, 1);
    g.gpu.addChild(&rewritten);
    underOverlay.setX(280), underOverlay.setY(150);
    g.gpu.addChild(&underOverlay);
    gputest::fillRect(overlay, 280, 150, 30, 30, 0xFFFF8000);  // opaque orange over the green quad
    // Half white adds 0x80 and leaves about half of the background's 0x20, which gives the 0x90
    // sampled later.
    gputest::fillRect(overlay, 280, 195, 30, 30, 0x80FFFFFF);  // half-transparent white over the background
    g.gpu.setOverlaySource([this] { return &overlay; });
  }
};

TEST_F(FixtureScene, DrawsEveryTransformAlphaCornerAndTheOverlay) {
  // One tick draws the scene together with the overlay; the pixels are read back after it.
  g.window.tick();
  rt::ArgbImage picture = g.context.readPixels();
  rt::gpu::PngFile::write(picture, gputest::outputPath("gpu_fixture_scene.png"));

  // Samples lie a pixel or more inside or outside an edge, so they test the placement without
  // depending on how the edge itself is rounded. The tolerance is the last member so that a row
  // can leave it out.
  struct Sample {
    int x, y;
    std::uint32_t rgb;
    const char* what;
    int tolerance = 3;
  } samples[] = {
      {12, 12, 0xFF0000, "quad"},
      {48, 38, 0xFF0000, "quad, bottom right"},
      {52, 20, kBackground, "right of the quad"},
      // The software renderer's blending of plain colours rounds a little coarser.
      {30, 25, 0xFF8080, "white at half alpha over red", 5},
      {38, 33, 0xFF8080, "white at half alpha over red, far corner", 5},
      {101, 21, 0x00FF00, "image scaled by 2, top left"},
      {130, 50, 0x00FF00, "image scaled by 2, bottom right"},
      {134, 30, kBackground, "right of the scaled image"},
      // The rotated quad lies off stage here; the next test brings it in.
      {51, 141, 0xFFFF00, "pivot: the image's centre sits on its position"},
      {69, 159, 0xFFFF00, "pivot, bottom right"},
      {72, 150, kBackground, "right of the pivoted image"},
      {125, 152, 0xFFFFFF, "skewed quad"},
      {109, 163, 0xFFFFFF, "skewed quad leans left as it goes down"},
      {138, 166, kBackground, "where the unskewed quad's corner would be"},
      {255, 25, 0x00FFFF, "rewritten corners: left"},
      {305, 55, 0x00FFFF, "rewritten corners: right shows the texture's middle"},
      {295, 165, 0xFF8000, "overlay drawn over the scene"},
      {295, 210, 0x909090, "half-transparent overlay"},
      {5, 230, kBackground, "background"},
  };
  for (const Sample& s : samples) EXPECT_TRUE(colorAt(picture, s.x, s.y, s.rgb, s.tolerance)) << s.what;
}

TEST_F(FixtureScene, RotationInsideAScaledContainer) {
  // Bring the rotated quad on stage: the doubled container at (100, 20), scale 2; turned at
  // (20, 40) inside it, a quarter turn: the 20 by 10 quad covers x -10..0, y 0..20 of turned,
  // so x 120..140, y 100..140 on the stage.
  turned.setX(20), turned.setY(40);
  rt::ArgbImage picture = g.gpu.renderToImage();
  EXPECT_TRUE(colorAt(picture, 122, 102, 0x0000FF));
  EXPECT_TRUE(colorAt(picture, 138, 138, 0x0000FF));
  EXPECT_TRUE(colorAt(picture, 142, 120, kBackground));
  // The same placement worked out from the tree alone: the 20 long side now runs down and is
  // doubled to 40, the 10 high side becomes 20 wide.
  rt::Rectangle b = blue.bounds(&g.gpu);
  EXPECT_NEAR(b.x, 120, 1e-9);
  EXPECT_NEAR(b.y, 100, 1e-9);
  EXPECT_NEAR(b.width, 20, 1e-9);
  EXPECT_NEAR(b.height, 40, 1e-9);
}

TEST(SceneDraw, InvisibleAndTransparentNodesDrawNothing) {
  gputest::HeadlessGpu g{40, 40};
  Quad hidden{40, 40, 0xFF0000};
  hidden.setVisible(false);
  Container clear;
  // The quad inside is itself opaque and visible; only the container's alpha keeps it from
  // showing.
  clear.setAlpha(0);
  Quad inClear{40, 40, 0x00FF00};
  clear.addChild(&inClear);
  g.gpu.addChild(&hidden);
  g.gpu.addChild(&clear);
  rt::ArgbImage picture = g.gpu.renderToImage();
  EXPECT_TRUE(colorAt(picture, 20, 20, 0x000000));
  // The nodes have to be skipped, not drawn without effect.
  EXPECT_EQ(g.gpu.lastDrawCalls(), 0);
}

TEST(SceneDraw, ConsecutiveImagesOfOnePageShareOneCall) {
  gputest::HeadlessGpu g{100, 20};
  auto page = Texture::fromImage(g.context, gputest::solid(8, 8, 0xFFFFFFFF));
  // Both halves refer to the same page, so switching between them needs no change of texture.
  auto left = Texture::region(page, {0, 0, 4, 8});
  auto right = Texture::region(page, {4, 0, 4, 8});
  auto other = Texture::fromImage(g.context, gputest::solid(8, 8, 0xFF0000FF));
  std::vector<std::unique_ptr<Image>> images;
  for (int i = 0; i < 10; ++i) {
    // Alternating the two regions shows that the batch follows the page and not the texture
    // object.
    images.push_back(std::make_unique<Image>(i % 2 ? left : right));
    images.back()->setX(i * 9);
    g.gpu.addChild(images.back().get());
  }
  g.gpu.render();
  EXPECT_EQ(g.gpu.lastDrawCalls(), 1);

  Image between{other};
  Quad quad{5, 5};
  // The order becomes five images, the other page, two images, the quad, three images. Each change
  // of page or kind ends a batch, so there are five calls.
  g.gpu.addChildAt(&between, 5);
  g.gpu.addChildAt(&quad, 8);
  g.gpu.render();
  EXPECT_EQ(g.gpu.lastDrawCalls(), 5);  // page, other, page, quad, page
}

TEST(SceneDraw, AFrameNeverShowsItsNeighboursOnThePage) {
  gputest::HeadlessGpu g{60, 20};
  rt::ArgbImage page = gputest::solid(16, 8, 0xFFFF0000);
  gputest::fillRect(page, 8, 0, 8, 8, 0xFF0000FF);
  auto pageTexture = Texture::fromImage(g.context, page);
  // A trimmed frame: 8 by 8 pixels placed at (4, 0) of a 16 by 8 frame.
  auto trimmed = Texture::region(pageTexture, {0, 0, 8, 8}, rt::Rectangle{-4, 0, 16, 8});
  Image image{trimmed};
  // Scaled by 2, the frame covers x 0..32 but the red pixels only x 8..24; the empty margins are
  // part of the image's width.
  image.setScaleX(2), image.setScaleY(2);
  g.gpu.addChild(&image);
  auto redOnly = Texture::region(pageTexture, {0, 0, 8, 8});
  Image stretched{redOnly};
  stretched.setX(40);
  // The coordinates run from 0 to 2 across 8 pixels from x 40, so they leave the frame at x 44: 42
  // is still red, 46 must be empty.
  stretched.setTexCoords(Image::TopRight, 2, 0);  // past the frame's right edge: would reach blue
  stretched.setTexCoords(Image::BottomRight, 2, 1);
  g.gpu.addChild(&stretched);
  rt::ArgbImage picture = g.gpu.renderToImage();
  EXPECT_TRUE(colorAt(picture, 2, 4, 0x000000)) << "left of the trimmed pixels";
  EXPECT_TRUE(colorAt(picture, 12, 8, 0xFF0000));
  EXPECT_TRUE(colorAt(picture, 28, 8, 0x000000)) << "right of the trimmed pixels";
  EXPECT_TRUE(colorAt(picture, 42, 4, 0xFF0000));
  EXPECT_TRUE(colorAt(picture, 46, 4, 0x000000)) << "coordinates past the frame show nothing";
  EXPECT_EQ(image.width(), 32);
}

TEST(SceneDraw, ColourFiltersApplyToImagesAndQuadsAndCombineDownTheTree) {
  gputest::HeadlessGpu g{60, 20};
  Container grey;
  rt::ColorMatrixFilter desaturate;
  rt::gpu::ColorAdjust::adjustSaturation(desaturate, -1);
  grey.setFilter(desaturate);
  auto green = Texture::fromImage(g.context, gputest::solid(10, 10, 0xFF00FF00));
  Image image{green};
  Quad quad{10, 10, 0x00FF00};
  quad.setX(20);
  // Has its own filter inside the filtered container. The node's filter comes first and the
  // container's after it, which is where the sum of 201 comes from.
  Image brighter{green};
  brighter.setX(40);
  rt::ColorMatrixFilter brighten;
  rt::gpu::ColorAdjust::adjustBrightness(brighten, 0.2);
  brighter.setFilter(brighten);
  grey.addChild(&image);
  grey.addChild(&quad);
  grey.addChild(&brighter);
  g.gpu.addChild(&grey);
  rt::ArgbImage picture = g.gpu.renderToImage();
  // Luminance of pure green: 0.587 x 255 = 150; brightened first: 0.587 x 255 + 0.2 x 255 = 201.
  EXPECT_TRUE(colorAt(picture, 5, 5, 0x969696));
  EXPECT_TRUE(colorAt(picture, 25, 5, 0x969696));
  EXPECT_TRUE(colorAt(picture, 45, 5, 0xC9C9C9));
  // Only the container's filter goes. The brightened image keeps its own, adding 0.2 * 255 = 51 =
  // 0x33 to each channel, while green stays at its limit of 255.
  grey.setFilter(std::nullopt);
  picture = g.gpu.renderToImage();
  EXPECT_TRUE(colorAt(picture, 5, 5, 0x00FF00));
  EXPECT_TRUE(colorAt(picture, 45, 5, 0x33FF33));
}

TEST(SceneDraw, TheViewPortMapsStageCoordinatesOntoThePicture) {
  gputest::HeadlessGpu g{200, 100};
  g.gpu.setStageSize(100, 50);
  // The stage of 100 by 50 fills twice as many pixels each way, so the quad at x 50..60, y 20..30
  // lands on x 100..120, y 40..60.
  g.gpu.setViewPort({0, 0, 200, 100});
  Quad quad{10, 10, 0xFFFFFF};
  quad.setX(50), quad.setY(20);
  g.gpu.addChild(&quad);
  rt::ArgbImage picture = g.gpu.renderToImage();
  EXPECT_TRUE(colorAt(picture, 101, 41, 0xFFFFFF));
  EXPECT_TRUE(colorAt(picture, 119, 59, 0xFFFFFF));
  EXPECT_TRUE(colorAt(picture, 121, 61, 0x000000));
}

}  // namespace
