/*
 * Checks what tile views show on both back ends, the GPU one and the display list. The same
 * painted art is registered under the same names for both, and the static gpuMode flag decides
 * which kind of view a new tile gets, so it must be set before the tile is made. Materials turn a
 * shape and an art index into pictures, and the tests look at the resulting children, texture
 * coordinates and boxes, and finally at rendered pixels. Views are pooled, so several tests also
 * check that a reused or redrawn view keeps nothing old.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "../MapFixtures.hpp"
#include "kovra/platform/data/KP_Bounds.hpp"
#include "kovra/platform/display/ViewTestSupport.hpp"
#include "kovra/platform/display/objects/KP_BmdShape.hpp"
#include "kovra/platform/display/objects/KP_GpuSprite.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_CompoundTileMaterial.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/views/KP_BmdCompoundTileView.hpp"
#include "kovra/platform/map/views/KP_BmdSimpleTileView.hpp"
#include "kovra/platform/map/views/KP_GpuCompoundTileView.hpp"
#include "kovra/platform/map/views/KP_GpuSimpleTileView.hpp"
#include "kovra/platform/map/views/KP_TileArtLookup.hpp"
#include "runtime/display/DisplayStage.hpp"
#include "runtime/gpu/PngFile.hpp"

namespace {

using rt::gpu::Image;
using S = KP_TileShapeType;

// Fully opaque ARGB values, so they can be compared directly with rendered pixels whose alpha has
// been set to full.
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00,
                        kMagenta = 0xFFFF00FF;

// Tile art for both back ends: single pictures whose registration point is their top-left.
struct Art {
  const char* name;
  int width, height;
  std::vector<std::pair<int, std::uint32_t>> columns;  // colour from each x on
};
// The widths are chosen against the 52 pixel cell: 104 is two whole cells, 130 is two and a half,
// and 30 is less than one.
const Art kArt[] = {
    {"MapSpike", 52, 26, {{0, kRed}}},
    {"MapSpikeBig", 52, 52, {{0, kGreen}}},
    {"MapGrass", 52, 10, {{0, kGreen}}},
    {"MapStone", 20, 20, {{0, kMagenta}}},
    {"MapGround", 104, 104, {{0, kBlue}, {52, kYellow}}},  // repeats every two cells
    {"MapWideGround", 130, 52, {{0, kBlue}, {52, kYellow}, {104, kMagenta}}},
    {"MapNarrowGround", 30, 30, {{0, kYellow}}},
};

std::unique_ptr<rt::BitmapData> paint(const Art& art) {
  auto bitmap = std::make_unique<rt::BitmapData>(art.width, art.height);
  for (std::size_t i = 0; i < art.columns.size(); ++i) {
    const int from = art.columns[i].first;
    // A strip ends where the next one begins, and the last ends at the right edge: MapWideGround
    // gets strips of 52, 52 and 26 pixels.
    const int to = i + 1 < art.columns.size() ? art.columns[i + 1].first : art.width;
    bitmap->fillRect({double(from), 0, double(to - from), double(art.height)}, art.columns[i].second);
  }
  return bitmap;
}

// The registries are static and outlive a single test, so the art is registered once per process,
// however often SetUp runs.
void registerTileArt() {
  static bool done = false;
  if (done) return;
  done = true;
  viewtest::registerFixtureArt();
  for (const Art& art : kArt) {
    KP_GpuAssets::createTexture(art.name, *paint(art));
    auto asset = std::make_shared<KP_Asset>(art.name, "picture");
    asset->frames->push_back(std::make_shared<KP_BmdTexture>(
        paint(art), rt::Rectangle{0, 0, double(art.width), double(art.height)}));
    KP_BmdAssets::addAsset(asset);
  }
}

// Gives the same class object for the same name each time. The objects live in a static map until
// the process ends, so a material may keep a reference to one after the test's own locals are
// gone.
const rt::ClassInfo& groundTexture(const char* name) {
  static std::map<std::string, std::unique_ptr<rt::ClassInfo>> classes;
  auto& cls = classes[name];
  if (!cls) cls = std::make_unique<rt::ClassInfo>(name, &rt::Object::staticClassInfo());
  return *cls;
}

class TileViews : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTileArt();
    KP_View::gpuMode = true;
    spikes.mapOptions = ground.mapOptions = &options;
    spikes.addTiles(S::RH2, {std::string("MapSpike")});
    // Two alternatives for one shape: art index 0 has a picture, index 1 has none.
    spikes.addTiles(S::RC1, {std::string("MapSpikeBig"), static_cast<const rt::ClassInfo*>(nullptr)});
    spikes.addTiles(S::RH1);  // the shape exists without a picture
    ground.setTexture(groundTexture("MapGround"));
    ground.addTiles(S::RC1, {std::vector<KP_ArtRef>{std::string("MapGrass")}});
    // The inner vector makes this one alternative of three parts stacked on each other, unlike the
    // spike entry above, whose items are separate alternatives.
    ground.addTiles(S::TR1, {std::vector<KP_ArtRef>{std::string("MapGrass"), std::string("MapStone"),
                                                    std::string("MapSpike")}});
    room = KP_Room::create(0, 0);
    room->initTiles(options.roomCols, options.roomRows);
    room->initPosition(options.roomWidth, options.roomHeight);
  }
  void TearDown() override {
    room->dispose();
    // The flag is static, so a test that switched to the display list must not leave it that way
    // for the next one.
    KP_View::gpuMode = true;
  }

  // The materials point at these options, which are declared first so that they are destroyed
  // last.
  KP_MapOptions options = map_test::gameOptions();
  KP_SimpleTileMaterial spikes{"Spikes", "D", true};
  KP_CompoundTileMaterial ground{"Ground_1", "A", true};
  KP_Room* room = nullptr;
};

TEST_F(TileViews, ASimpleGpuViewShowsTheArtOfTheTileAtItsOrigin) {
  KP_Tile* tile = spikes.createTile(room, 1, 1, S::RH2, 0);
  auto* view = dynamic_cast<KP_GpuSimpleTileView*>(tile->gpuView);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(tile->view, view);
  EXPECT_FALSE(view->touchable());
  ASSERT_NE(view->tileView, nullptr);
  EXPECT_EQ(view->tileView->texture(), KP_GpuAssets::getTextureByName("MapSpike"));
  EXPECT_EQ(view->rect(), (rt::Rectangle{0, 0, 52, 26}));
  // The box has the size of the art and starts at the cell's corner, 1 * 52 = 52 on each axis. It
  // is not the box of the shape, which covers the lower half of the cell.
  EXPECT_EQ(tile->bounds->getAsRectangle(), (rt::Rectangle{52, 52, 52, 26}));
  EXPECT_EQ(view->x(), 52);

  // No picture: the image goes; art again: a new image of the new size.
  spikes.updateTile(tile, S::RH1, 0);
  EXPECT_EQ(view->tileView, nullptr);
  EXPECT_EQ(view->numChildren(), 0u);
  // Same shape as the picture two lines on, but art index 1, so the absence must come from the
  // entry and not from the shape.
  spikes.updateTile(tile, S::RC1, 1);  // an entry without picture
  EXPECT_EQ(view->tileView, nullptr);
  spikes.updateTile(tile, S::RC1, 0);
  ASSERT_NE(view->tileView, nullptr);
  // The image is still there from the larger art, 52 by 52. Its size has to follow the new
  // texture, and the old image must not stay as a second child.
  spikes.updateTile(tile, S::RH2, 0);
  EXPECT_EQ(view->rect(), (rt::Rectangle{0, 0, 52, 26}));  // the image took the new art's size
  EXPECT_EQ(view->numChildren(), 1u);

  // Released, the view leaves its layer and comes back empty.
  rt::gpu::Container layer;
  layer.addChild(view);
  tile->remove();
  EXPECT_EQ(layer.numChildren(), 0u);
  EXPECT_TRUE(view->inFreeList());
  // The pool hands out the view just released, which makes the check for a leftover image
  // meaningful.
  KP_GpuSimpleTileView* again = KP_GpuSimpleTileView::create();
  EXPECT_EQ(again, view);
  EXPECT_EQ(again->tileView, nullptr);
  again->dispose();
}

TEST_F(TileViews, ASimpleGpuViewsBoxIsTheBoxOfAllItsChildren) {
  KP_Tile* tile = spikes.createTile(room, 1, 1, S::RH2, 0);
  auto* view = dynamic_cast<KP_GpuSimpleTileView*>(tile->gpuView);
  ASSERT_NE(view, nullptr);
  // The qualified call skips any override and measures the children themselves. It is the
  // reference that rect() must match, however rect() gets its answer.
  const auto walked = [&] { return view->rt::gpu::Container::bounds(view); };
  // A moved, turned image; then a NaN place; then a second child beside the image.
  view->tileView->setPivotX(-3.5);
  view->tileView->setScaleX(1.5);
  view->tileView->setRotation(0.3);
  EXPECT_EQ(view->rect(), walked());
  // Makes sure the transform really changed the box; otherwise a fixed answer of the art's size
  // would pass too.
  EXPECT_NE(view->rect(), (rt::Rectangle{0, 0, 52, 26}));
  view->tileView->setX(std::numeric_limits<double>::quiet_NaN());
  // NaN is not equal to itself, so the two comparisons below hold only if neither the x nor the
  // width comes out as NaN.
  const rt::Rectangle nan = view->rect();
  EXPECT_EQ(nan.x, walked().x);
  EXPECT_EQ(nan.width, walked().width);
  view->tileView->setX(0);
  KP_GpuSprite* other = KP_GpuSprite::take(KP_GpuAssets::getTextureByName("MapSpikeBig"));
  other->setX(100);
  view->addChild(other);
  EXPECT_EQ(view->rect(), walked());
  // The second child starts at 100 and is 52 wide, so a box taken from the image alone would be
  // too narrow.
  EXPECT_GT(view->rect().width, 100);
  view->removeChild(other);
  // The test took this sprite itself and has to give it back; it is detached first so that
  // removing the tile does not meet it.
  other->release();
  tile->remove();
}

TEST_F(TileViews, ArtWithoutATextureFailsBeforeATileIsMade) {
  // Replaces the picture that SetUp gave this shape with a name no registry knows.
  spikes.addTiles(S::RH2, {std::string("NoSuchSpike")});
  EXPECT_EQ(viewtest::errorOf([&] { spikes.createTile(room, 0, 0, S::RH2, 0); }),
            "KP_Tile [Spikes, 5, 0]: no texture is registered for the art \"NoSuchSpike\".");
  // The cell stays empty: the art is looked up before the tile is linked into the room, so a
  // failure leaves nothing half made.
  EXPECT_EQ(room->tiles[0][0], nullptr);
}

// Tiles made in one room build share the registry's answers; a texture registered again before
// the next build is what that build's tiles show.
TEST_F(TileViews, ARoomBuildSharesTextureLookupsOnlyWhileItLasts) {
  // Works only for a GPU tile that has a picture, since neither the cast nor the image is checked.
  const auto textureOf = [](KP_Tile* tile) {
    return dynamic_cast<KP_GpuSimpleTileView*>(tile->gpuView)->tileView->texture();
  };
  spikes.addTiles(S::RH1, {std::string("MapStone")});
  spikes.addTiles(S::RC1, {std::string("NoSuchSpike")});
  const auto spike = KP_GpuAssets::getTextureByName("MapSpike");
  {
    // The build lasts as long as this object, so the braces mark its beginning and end.
    const KP_TileArtLookup::RoomBuild build;
    EXPECT_EQ(textureOf(spikes.createTile(room, 0, 0, S::RH2, 0)), spike);
    EXPECT_EQ(textureOf(spikes.createTile(room, 1, 0, S::RH1, 0)),
              KP_GpuAssets::getTextureByName("MapStone"));
    EXPECT_EQ(textureOf(spikes.createTile(room, 2, 0, S::RH2, 0)), spike);
    // Asked twice because a name without a texture must fail the same way again within one build,
    // not return an empty answer the second time.
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_EQ(viewtest::errorOf([&] { spikes.createTile(room, 3, 0, S::RC1, 0); }),
                "KP_Tile [Spikes, 1, 0]: no texture is registered for the art \"NoSuchSpike\".");
    }
  }
  KP_GpuAssets::createTexture("MapSpike", *paint(kArt[0]));
  const auto again = KP_GpuAssets::getTextureByName("MapSpike");
  // Without a different texture under the same name, the checks below could not tell a stale
  // answer from a new one.
  ASSERT_NE(again, spike);
  {
    const KP_TileArtLookup::RoomBuild build;
    EXPECT_EQ(textureOf(spikes.createTile(room, 4, 0, S::RH2, 0)), again);
  }
  // Outside a build the registry's current texture is used as well.
  EXPECT_EQ(textureOf(spikes.createTile(room, 5, 0, S::RH2, 0)), again);
}

TEST_F(TileViews, ACompoundGpuViewWindowsTheTextureByWorldPosition) {
  ground.setTexture(groundTexture("MapWideGround"));  // 130 wide: repeats every 104 pixels
  struct Case {
    std::uint32_t col;
    double left, right;
  };
  // Only whole cells of the texture repeat: 130 pixels hold two, so the period is 104. Column 2
  // starts at 104, which is 0 within the period, and spans 52 / 130 = 0.4 of the width. Column 3
  // starts at 156, which leaves 52, so it shows 0.4 to 0.8. Column 4 starts at 208 and is back at
  // 0.
  for (const Case& c : {Case{2, 0, 0.4}, Case{3, 0.4, 0.8}, Case{4, 0, 0.4}}) {
    KP_Tile* tile = ground.createTile(room, c.col, 0, S::RC1, 0);
    const KP_GpuSprite& quad = *dynamic_cast<KP_GpuCompoundTileView*>(tile->gpuView)->tileTexture;
    EXPECT_NEAR(quad.texCoords(Image::TopLeft).x, c.left, 1e-12) << c.col;
    EXPECT_NEAR(quad.texCoords(Image::TopRight).x, c.right, 1e-12) << c.col;
    EXPECT_NEAR(quad.texCoords(Image::BottomRight).y, 1, 1e-12) << c.col;
  }
}

TEST_F(TileViews, ACompoundGpuViewCutsTheTextureToTheShape) {
  KP_Tile* slope = ground.createTile(room, 0, 0, S::TR1, 0);
  auto* view = dynamic_cast<KP_GpuCompoundTileView*>(slope->gpuView);
  const KP_GpuSprite& quad = *view->tileTexture;
  // The slope is a triangle but the quad has four vertices. They take the corners in order, so one
  // side of the quad shrinks to a point and the visible area is the triangle.
  EXPECT_EQ(quad.vertexPosition(Image::TopLeft), (rt::Point{0, 52}));
  EXPECT_EQ(quad.vertexPosition(Image::TopRight), (rt::Point{52, 0}));
  EXPECT_EQ(quad.vertexPosition(Image::BottomLeft), (rt::Point{52, 52}));
  EXPECT_EQ(quad.vertexPosition(Image::BottomRight), (rt::Point{52, 52}));  // the third corner again
  // Three parts, the last on top of the quad and the others.
  ASSERT_EQ(view->tileParts.size(), 3u);
  // The quad must be the lowest child, or it would cover the parts. With it at 0, three parts take
  // 1 to 3.
  EXPECT_EQ(view->getChildIndex(view->tileTexture), 0);
  EXPECT_EQ(view->getChildIndex(view->tileParts.back()), 3);
  EXPECT_EQ(view->tileParts.back()->texture(), KP_GpuAssets::getTextureByName("MapSpike"));

  // A half tile shows the half of the cell's window under it, not the whole window squeezed.
  ground.updateTile(slope, S::RV1, 0);
  // The left half is 26 pixels wide in a texture of 104, so its right edge lies at 0.25. The whole
  // window would end at 52 / 104 = 0.5.
  EXPECT_DOUBLE_EQ(view->tileTexture->texCoords(Image::TopRight).x, 26.0 / 104);
  // The whole-cell variant takes the whole cell's corners.
  ground.updateTile(slope, S::ADV_RC, 0);
  EXPECT_EQ(view->tileTexture->vertexPosition(Image::BottomRight), (rt::Point{52, 52}));
  // Redrawn again and again: one quad, one set of parts (the variant has no art).
  ground.updateTile(slope, S::TR1, 0);
  ground.updateTile(slope, S::TR1, 0);
  // One quad and three parts. Leftovers from either redraw would make the count higher.
  EXPECT_EQ(view->numChildren(), 4u);
}

// No whole cell fits into 30 pixels, so a period counted in whole cells would be 0, and a
// remainder by 0 is not a finite number. The coordinates must stay finite, and column 7 starts at
// the texture's left edge.
TEST_F(TileViews, ATextureNarrowerThanACellStillGivesFiniteCoordinates) {
  ground.setTexture(groundTexture("MapNarrowGround"));
  KP_Tile* tile = ground.createTile(room, 7, 3, S::RC1, 0);
  const KP_GpuSprite& quad = *dynamic_cast<KP_GpuCompoundTileView*>(tile->gpuView)->tileTexture;
  for (int corner = 0; corner < 4; ++corner) {
    EXPECT_TRUE(std::isfinite(quad.texCoords(corner).x)) << corner;
    EXPECT_TRUE(std::isfinite(quad.texCoords(corner).y)) << corner;
  }
  EXPECT_DOUBLE_EQ(quad.texCoords(Image::TopLeft).x, 0);
}

TEST_F(TileViews, DisplayListViewsShowTheFirstFrameOfTheirArt) {
  KP_View::gpuMode = false;
  KP_Tile* spike = spikes.createTile(room, 1, 1, S::RH2, 0);
  auto* view = dynamic_cast<KP_BmdSimpleTileView*>(spike->bmdView);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->tileView, nullptr);
  // A display list asset is a list of frames, and a tile shows the first of them.
  EXPECT_EQ(view->tileView->frame(), KP_BmdAssets::getTexturesByName("MapSpike")->front().get());
  EXPECT_EQ(view->rect(), (rt::Rectangle{0, 0, 52, 26}));
  spikes.updateTile(spike, S::RH1, 0);
  EXPECT_EQ(view->tileView, nullptr);
  EXPECT_EQ(view->numChildren(), 0u);

  spikes.addTiles(S::RH2, {std::string("NoSuchSpike")});
  // This back end reports an unknown name with its own asset error, not with the tile message of
  // the GPU views.
  EXPECT_EQ(viewtest::errorOf([&] { spikes.createTile(room, 0, 0, S::RH2, 0); }),
            std::string(KP_BmdAssets::NAME_ERROR) + "NoSuchSpike");
}

TEST_F(TileViews, DisplayListTextureStartsAgainAtEachRoomEdge) {
  KP_View::gpuMode = false;
  ground.setTexture(groundTexture("MapSpikeBig"));  // 52 wide
  KP_Tile* tile = ground.createTile(room, 3, 0, S::RC1, 0);
  // The matrix is shared by all views of this kind and holds the offset of the last drawing, so it
  // is read right after a tile is drawn. Column 3 starts at 156, three full widths of 52, so the
  // offset is 0.
  EXPECT_EQ(KP_BmdCompoundTileView::helpMatrix().tx, -(3 * 52 % 52));
  ground.setTexture(groundTexture("MapWideGround"));  // 130 wide
  ground.updateTile(tile, S::RC1, 0);
  // Here the period is the full texture width, 130, and not the 104 of the GPU view: 156 - 130 =
  // 26, moved to the left.
  EXPECT_EQ(KP_BmdCompoundTileView::helpMatrix().tx, -26);  // 156 modulo 130
  auto* view = dynamic_cast<KP_BmdCompoundTileView*>(tile->bmdView);
  EXPECT_EQ(view->tileParts.size(), 1u);

  // Back in the pool and reused for a material without texture, it shows nothing of the old one.
  tile->remove();
  // Has neither a texture nor a picture for its shape, so whatever the reused view still draws
  // would come from the ground tile before it.
  KP_CompoundTileMaterial bare{"Bare", "B", false};
  bare.mapOptions = &options;
  bare.addTiles(S::RC1);
  KP_Tile* reused = bare.createTile(room, 3, 0, S::RC1, 0);
  // Must be the very same view, or the empty drawing checked next would say nothing about clean
  // reuse.
  EXPECT_EQ(reused->bmdView, view);
  EXPECT_FALSE(view->graphics().bounds(false).has_value());
}

// A spike and a compound ground tile drawn headless on each back end show their art at their
// world positions. The ground texture repeats every two cells, so both back ends agree.
TEST_F(TileViews, TilesShowTheirArtAtTheirWorldPositionsOnBothBackEnds) {
  struct Sample {
    int x, y;
    std::uint32_t argb;
    const char* what;
  };
  // The points follow from the 52 pixel cells. The spike fills y 52 to 78 in cell (1, 1), so 60
  // hits it and 95 does not. Column 2 spans x 104 to 156 and column 3 spans 156 to 208, which show
  // the blue and the yellow half of the texture. The grass is 10 high, so y 4 is grass and y 30 is
  // ground.
  const Sample samples[] = {
      {78, 60, kRed, "spike art from the top of cell (1, 1)"}, {78, 95, 0xFF000000, "below the spike art"},
      {130, 30, kBlue, "ground texture in cell (2, 0)"},       {130, 4, kGreen, "grass on cell (2, 0)"},
      {182, 30, kYellow, "ground texture in cell (3, 0)"},     {200, 120, 0xFF000000, "nothing"},
  };
  std::filesystem::create_directories(KOVRA_TEST_OUTPUT);
  for (bool gpu : {true, false}) {
    SCOPED_TRACE(gpu ? "GPU" : "display list");
    KP_View::gpuMode = gpu;
    // Made inside the loop, after the flag is set, because a tile gets its kind of view when it is
    // created.
    std::vector<KP_Tile*> tiles = {spikes.createTile(room, 1, 1, S::RH2, 0),
                                   ground.createTile(room, 2, 0, S::RC1, 0),
                                   ground.createTile(room, 3, 0, S::RC1, 0)};
    rt::ArgbImage picture;
    if (gpu) {
      rt::gpu::GpuStage& stage = viewtest::Gpu::get().stage();
      for (KP_Tile* t : tiles) stage.addChild(t->gpuView);
      picture = stage.renderToImage();
      rt::writePng(picture, viewtest::outputPath("tiles-gpu.png"));
    } else {
      rt::Stage runtime;
      // Large enough to hold all the sample points, the farthest being (200, 120).
      runtime.setStageSize(240, 160);
      rt::DisplayStage stage(runtime);
      for (KP_Tile* t : tiles) stage.addChild(*t->bmdView);
      picture = stage.render();
      rt::writePng(picture, viewtest::outputPath("tiles-display-list.png"));
      // The stage is local to this branch, so the views leave it while it still exists.
      for (KP_Tile* t : tiles) t->remove();
    }
    // Alpha is forced to full on the rendered side, so an empty pixel compares as opaque black on
    // both back ends.
    for (const Sample& s : samples) EXPECT_EQ(picture.at(s.x, s.y) | 0xFF000000, s.argb) << s.what;
    // The display list tiles are already back in their pool here and must not be removed a second
    // time; the GPU tiles leave their stage now, before the next round draws.
    for (KP_Tile* t : tiles)
      if (!t->inFreeList()) t->remove();
  }
}

}  // namespace
