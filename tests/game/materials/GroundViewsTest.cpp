/*
 * Checks what the ground views hold for a tile: which images are children, in what order, and
 * which part of the art they show. The tests place tiles through the material, then read the
 * view's texture coordinates, vertex positions and child indexes instead of pixels. Views are
 * pooled, so several tests remove a tile and check that nothing of it stays behind. Missing or
 * very small art is tried as well, on the GPU and, for missing art, on the display list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/assets/ArtClasses.hpp"
#include "game/materials/GroundFront_1.hpp"
#include "game/materials/views/BmdGroundView.hpp"
#include "game/materials/views/GpuGroundView.hpp"
#include "game/support/FixtureArt.hpp"
#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "kovra/platform/display/objects/KP_GpuSprite.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "runtime/display/BitmapData.hpp"

namespace {

using S = KP_TileShapeType;
using Corner = rt::gpu::Image::Corner;

class GpuGround : public testing::Test {
 protected:
  void SetUp() override {
    ground.mapOptions = &options;
    // The room's y of 780 is no multiple of the 208-pixel texture, so a window worked out from the
    // position inside the room would differ from one worked out from the world position.
    room = makeRoom(1, 1);  // the room play happens in, at (1040, 780)
  }
  void TearDown() override { room->dispose(); }

  KP_Room* makeRoom(std::uint32_t col, std::uint32_t row) {
    KP_Room* made = KP_Room::create(col, row);
    made->initTiles(options.roomCols, options.roomRows);
    made->initPosition(options.roomWidth, options.roomHeight);
    return made;
  }
  KP_Tile* put(std::uint32_t col, std::uint32_t row, std::uint32_t shape = S::RC1) {
    return ground.createTile(room, col, row, shape, 0);
  }
  static GpuGroundView& viewOf(const KP_Tile* tile) { return dynamic_cast<GpuGroundView&>(*tile->gpuView); }
  // A view keeps the image of a hidden quarter, so a pointer that is not null does not prove that
  // it shows; being a child does.
  static bool shows(const GpuGroundView& view, const KP_GpuSprite* image) {
    return image && view.getChildIndex(image) >= 0;
  }

  gametest::BackEnd backEnd{true};
  KP_MapOptions options = gametest::gameOptions();
  GroundFront_1 ground;
  KP_Room* room = nullptr;
};

TEST_F(GpuGround, AnInnerTileShowsOnlyTheTilingTextureAndAStonesTileItsOverlayAboveIt) {
  // The eight tiles around (5, 5) turn its four quarters to E and take its grass, which leaves the
  // texture and the stones as its children.
  for (std::uint32_t row = 4; row <= 6; ++row)
    for (std::uint32_t col = 4; col <= 6; ++col) put(col, row, col == 5 && row == 5 ? S::ADV_RC : S::RC1);
  GpuGroundView& inner = viewOf(room->headAt(5, 5));
  ASSERT_EQ(inner.numChildren(), 2u);
  EXPECT_EQ(inner.getChildIndex(inner.tileTexture), 0);
  EXPECT_EQ(inner.getChildIndex(inner.stonesTexture), 1);
  EXPECT_EQ(inner.stonesTexture->texture(), KP_GpuAssets::getTextureByName("StonesZone"));
  EXPECT_TRUE(inner.tileData.stones);
  EXPECT_FALSE(inner.touchable());

  // The stones window has its own size: 104 pixels, against the texture's 208.
  EXPECT_DOUBLE_EQ(inner.stonesTexture->texCoords(Corner::TopLeft).x, 0.5);
  EXPECT_DOUBLE_EQ(inner.stonesTexture->texCoords(Corner::BottomRight).x, 1);
  // Cell (5, 5) starts at x = 1040 + 260 = 1300. That leaves 52 in both repeats, which is half of
  // the 104-pixel stones and a quarter of the 208-pixel texture.
  EXPECT_DOUBLE_EQ(inner.tileTexture->texCoords(Corner::TopLeft).x, 0.25);

  ground.updateTile(room->headAt(5, 5), S::RC1, 0);
  // The update keeps the same view and takes the stones image out, so the reference from above
  // still holds.
  EXPECT_EQ(inner.numChildren(), 1u);
  EXPECT_FALSE(inner.tileData.stones);
  EXPECT_EQ(inner.tileTexture->texture(), KP_GpuAssets::getTextureByName("Texture_1"));
  EXPECT_EQ(inner.rect(), (rt::Rectangle{0, 0, 52, 52}));
}

TEST_F(GpuGround, EachCellShowsTheWindowOfTheTextureUnderItsWorldPosition) {
  KP_Tile* tile = put(1, 1);  // at (1092, 832)
  KP_Tile* right = put(2, 1);
  ASSERT_EQ(tile->x, 1092u);
  ASSERT_EQ(tile->y, 832u);
  const KP_GpuSprite& window = *viewOf(tile).tileTexture;
  // 1092 mod 208 = 52, a quarter of the texture, and the 52-pixel cell ends at a half. In y, 832
  // is 4 * 208, so the window starts at 0.
  EXPECT_DOUBLE_EQ(window.texCoords(Corner::TopLeft).x, 0.25);
  EXPECT_DOUBLE_EQ(window.texCoords(Corner::TopRight).x, 0.5);
  EXPECT_DOUBLE_EQ(window.texCoords(Corner::TopLeft).y, 0);
  EXPECT_DOUBLE_EQ(window.texCoords(Corner::BottomLeft).y, 0.25);
  EXPECT_EQ(window.vertexPosition(Corner::BottomRight), (rt::Point{52, 52}));
  EXPECT_DOUBLE_EQ(viewOf(right).tileTexture->texCoords(Corner::TopLeft).x, 0.5);
  EXPECT_DOUBLE_EQ(viewOf(right).tileTexture->texCoords(Corner::TopRight).x, 0.75);
}

TEST_F(GpuGround, QuartersShowTheMatchingQuarterOfTheirArtAndComeBackOnTop) {
  KP_Tile* tile = put(5, 5);
  put(6, 5);
  GpuGroundView& view = viewOf(tile);
  KP_GpuSprite* ru = view.quadRU;
  ASSERT_TRUE(shows(view, ru));
  EXPECT_EQ(ru->texture(), KP_GpuAssets::getTextureByName("Ground_H"));
  EXPECT_EQ(view.quadLD->texture(), KP_GpuAssets::getTextureByName("Ground_F"));
  // The upper right quarter covers 26 to 52 across and 0 to 26 down, and it takes the same quarter
  // of Ground_H, from 0.5 across.
  EXPECT_EQ(ru->vertexPosition(Corner::TopLeft), (rt::Point{26, 0}));
  EXPECT_EQ(ru->vertexPosition(Corner::BottomRight), (rt::Point{52, 26}));
  EXPECT_EQ(ru->texCoords(Corner::TopLeft), (rt::Point{0.5, 0}));
  EXPECT_EQ(view.quadLD->vertexPosition(Corner::BottomLeft), (rt::Point{0, 52}));
  // From the bottom: texture, LU, LD, RU, RD, grass.
  EXPECT_EQ(view.getChildIndex(view.quadLU), 1);
  EXPECT_EQ(view.getChildIndex(ru), 3);
  EXPECT_EQ(view.getChildIndex(view.grass), 5);

  // With (6, 5) beside it and both new tiles above, the upper right quarter has all three
  // neighbours and becomes E, so its image is hidden. The grass goes because the tile is covered.
  KP_Tile* above = put(5, 4);
  KP_Tile* aboveRight = put(6, 4);
  EXPECT_EQ(view.tileData.quadRU, 0);
  EXPECT_FALSE(shows(view, ru));
  EXPECT_FALSE(shows(view, view.grass));
  ground.removeTile(above);
  ground.removeTile(aboveRight);
  above->dispose();
  aboveRight->dispose();
  EXPECT_EQ(view.quadRU, ru) << "the image stays with the view";
  // Back on top of the children it found, under the grass that came back after it.
  EXPECT_GT(view.getChildIndex(ru), view.getChildIndex(view.quadRD));
  EXPECT_EQ(view.getChildIndex(ru), view.getChildIndex(view.grass) - 1);
  EXPECT_EQ(view.getChildIndex(view.grass), int(view.numChildren()) - 1);
}

TEST_F(GpuGround, APooledViewComesBackClearedAndWindowsItsNewCell) {
  KP_Tile* tile = put(2, 3);
  // The pointer can still be read after remove(), because the view goes to a free list and is not
  // deleted.
  GpuGroundView* view = &viewOf(tile);
  view->tileData.lockGrass = true;
  tile->remove();
  EXPECT_TRUE(view->inFreeList());
  EXPECT_EQ(view->tileTexture, nullptr);
  EXPECT_EQ(view->parent(), nullptr);

  KP_Tile* again = put(3, 3);
  // The checks for leftovers below mean something only if the pool hands out this very view again.
  ASSERT_EQ(&viewOf(again), view);
  EXPECT_FALSE(view->tileData.lockGrass);
  EXPECT_EQ(view->tileData.grass, 1);  // Grass_F: a lone tile again
  ASSERT_NE(view->tileTexture, nullptr);
  EXPECT_DOUBLE_EQ(view->tileTexture->texCoords(Corner::TopLeft).x, 0.75);  // (1040 + 156) mod 208
  EXPECT_EQ(view->x(), 1196);
}

TEST_F(GpuGround, ArtWithoutATextureFailsNamingItAndLeavesTheRoomAsItWas) {
  KP_Tile* beside = put(4, 5);
  GroundMaterial unbaked(ArtClasses::byName("NoSuchTexture"), "Ground_2", "B");
  unbaked.mapOptions = &options;
  // The material can be built without its texture; the error comes when a tile is created. The
  // cell must then stay empty, and the neighbour must not have joined a tile that was never
  // finished.
  EXPECT_EQ(gametest::errorOf([&] { unbaked.createTile(room, 5, 5, S::RC1, 0); }),
            "KP_Tile [Ground_2, 1, 0]: no texture is registered for the art \"NoSuchTexture\".");
  EXPECT_EQ(room->headAt(5, 5), nullptr);
  EXPECT_EQ(viewOf(beside).tileData.quadRU, 1) << "the neighbour still looks alone";
}

// A tiling texture less than a pixel across cannot be repeated; it must not turn the window
// into numbers that are not finite. The display list guards its repeat the same way.
TEST(GroundTexture, ATextureNarrowerThanAPixelOrACellKeepsTheWindowFinite) {
  gametest::BackEnd backEnd{true};
  rt::BitmapData speck(3, 3, 0xFF123456);
  // 3 pixels at a scale of 10 are 0.3 points. The second texture is 30 points wide, less than the
  // 52 of a cell.
  KP_GpuAssets::createTexture("GroundSpeck", speck, 10);  // 0.3 points across
  rt::BitmapData narrow(30, 30, 0xFF123456);
  KP_GpuAssets::createTexture("GroundNarrow", narrow, 1);
  KP_MapOptions options = gametest::gameOptions();
  KP_Room* room = KP_Room::create(0, 0);
  room->initTiles(options.roomCols, options.roomRows);
  room->initPosition(options.roomWidth, options.roomHeight);
  for (const char* name : {"GroundSpeck", "GroundNarrow"}) {
    GroundMaterial ground(ArtClasses::byName(name), "Ground_3", "C");
    ground.mapOptions = &options;
    KP_Tile* tile = ground.createTile(room, 7, 3, S::RC1, 0);
    const KP_GpuSprite& window = *dynamic_cast<GpuGroundView&>(*tile->gpuView).tileTexture;
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_TRUE(std::isfinite(window.texCoords(corner).x)) << name << " " << corner;
      EXPECT_TRUE(std::isfinite(window.texCoords(corner).y)) << name << " " << corner;
    }
    // The material lasts for one pass of the loop, so its tile is removed before it is destroyed.
    tile->remove();
  }
  room->dispose();
}

class BmdGround : public GpuGround {
 protected:
  // Built after the base class's members, so the display list takes over from the GPU back end
  // before SetUp makes the room. It is also destroyed before them.
  gametest::BackEnd displayList{false};
};

TEST_F(BmdGround, ADisposedViewLeavesItsLayerEmptyAndCleared) {
  KP_Tile* tile = put(5, 5);
  auto* view = dynamic_cast<BmdGroundView*>(tile->bmdView);
  ASSERT_NE(view, nullptr);
  rt::Sprite layer;
  layer.addChild(*view);
  // The grass of a lone tile reaches 4 past both sides and 6 above the cell, which gives 4 + 52 +
  // 4 = 60 by 6 + 52 = 58.
  EXPECT_EQ(view->rect(), (rt::Rectangle{-4, -6, 60, 58}));
  view->tileData.lockGrass = true;
  tile->remove();
  EXPECT_EQ(view->parent(), nullptr) << "a pooled view must not show its next tile in this layer";
  EXPECT_EQ(layer.numChildren(), 0u);
  EXPECT_TRUE(view->graphics().empty());
  EXPECT_FALSE(view->tileData.lockGrass);
}

TEST_F(BmdGround, MissingArtFailsWithTheRegistrysErrorBeforeATileIsMade) {
  GroundMaterial unbaked(ArtClasses::byName("NoSuchTexture"), "Ground_2", "B");
  unbaked.mapOptions = &options;
  // Here the art registry reports the missing name, so the text differs from the GPU's error,
  // which also names the tile.
  EXPECT_EQ(gametest::errorOf([&] { unbaked.createTile(room, 5, 5, S::RC1, 0); }),
            std::string(KP_BmdAssets::NAME_ERROR) + "NoSuchTexture");
  EXPECT_EQ(room->headAt(5, 5), nullptr);
}

}  // namespace
