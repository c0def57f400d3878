/*
 * Checks how a material places, codes, updates and releases tiles, and how a room's cells hold
 * them. Each test starts with one empty room at column 1, row 1, and two materials that share its
 * options. Tiles reach a cell through a material's createTile or createTileByCode, each new one
 * heading the cell's linked list, and leave it by removeTile, which only unlinks, or by the tile's
 * own remove, which also resets it and returns it to the pool. Pool sizes and recorded views show
 * whether a refused or released tile left something behind.
 */
#include <gtest/gtest.h>

#include "MapFixtures.hpp"
#include "kovra/platform/data/KP_Bounds.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_CompoundTileMaterial.hpp"
#include "kovra/platform/map/KP_Room.hpp"
#include "runtime/physics/Body.hpp"

namespace {

using map_test::RecordingMaterial;
using map_test::RecordingTileView;

class TileAndMaterial : public ::testing::Test {
 protected:
  void SetUp() override {
    KP_View::gpuMode = true;
    // Column 1, row 1 rather than 0, 0, so that world positions carry a whole room's offset and a
    // lost offset shows.
    room = KP_Room::create(1, 1);
    room->initTiles(options.roomCols, options.roomRows);
    room->initPosition(options.roomWidth, options.roomHeight);
  }
  void TearDown() override { room->dispose(); }

  // Gives null when the tile has no view or one of another type, so use it only on tiles that
  // still hold a recorded view.
  RecordingTileView* viewOf(const KP_Tile* tile) { return dynamic_cast<RecordingTileView*>(tile->view); }

  // Must stay above the materials: members are built in order of declaration, and both
  // constructors take it.
  KP_MapOptions options = map_test::gameOptions();
  RecordingMaterial spikes{"Spikes", "D", true, options};
  RecordingMaterial ground{"Ground_1", "A", true, options};
  KP_Room* room = nullptr;
};

TEST_F(TileAndMaterial, TilesTakeTheirWorldPositionFromRoomAndCell) {
  KP_Tile* first = spikes.createTile(room, 0, 0, 5, 0);
  KP_Tile* last = spikes.createTile(room, 19, 14, 5, 0);
  // The room's offset alone: 1 * 20 columns * 52 = 1040 across and 1 * 15 rows * 52 = 780 down.
  EXPECT_EQ(first->x, 1040u);
  EXPECT_EQ(first->y, 780u);
  EXPECT_EQ(last->x, (19u + 20u) * 52u);
  EXPECT_EQ(last->y, (14u + 15u) * 52u);
  EXPECT_EQ(viewOf(last)->x(), last->x);
  EXPECT_EQ(viewOf(last)->alpha(), 1);
  EXPECT_EQ(viewOf(last)->drawn, "Spikes_5");
  EXPECT_EQ(last->bounds->left, int(last->x));
  EXPECT_EQ(last->bounds->right, int(last->x) + 52);
}

TEST_F(TileAndMaterial, CodesDecodeToNewCellHeadsAndEncodeBack) {
  // The letters are material, shape and art index, counted from a = 0, so "Dca" is material D,
  // shape 2, art 0.
  KP_Tile* older = spikes.createTileByCode("Dca", room, 3, 4);
  EXPECT_EQ(older->shapeIndex, 2u);
  EXPECT_EQ(older->tileIndex, 0u);
  EXPECT_EQ(room->tiles[3][4], older);
  KP_Tile* newer = spikes.createTileByCode("Dfb", room, 3, 4);
  EXPECT_EQ(room->tiles[3][4], newer);
  EXPECT_EQ(newer->next, older);
  EXPECT_EQ(older->prev, newer);
  EXPECT_EQ(newer->prev, nullptr);

  EXPECT_EQ(spikes.getTileCode(older), "Dca");
  EXPECT_EQ(spikes.getTileCode(newer), "Dfb");
  EXPECT_EQ(ground.getTileCode(ground.createTileByCode("AIa", room, 0, 0)), "AIa");
  // A missing letter reads as "a".
  KP_Tile* shortCode = ground.createTileByCode("Ab", room, 1, 0);
  EXPECT_EQ(shortCode->shapeIndex, 1u);
  EXPECT_EQ(shortCode->tileIndex, 0u);
}

TEST_F(TileAndMaterial, ShapeLettersPastTheTablesAreRefusedWithoutATrace) {
  // Taken before the refused codes, so that the count afterwards shows whether one of them changed
  // the pool.
  const std::size_t freeTiles = KP_Tile::pool().size();
  for (char letter = 'J'; letter <= 'Z'; ++letter) {
    const std::string code = std::string("A") + letter + "a";
    try {
      ground.createTileByCode(code, room, 2, 3);
      ADD_FAILURE() << code << " was accepted";
    } catch (const KP_Error& e) {
      EXPECT_EQ(std::string(e.what()), "Tile code \"" + code +
                                           "\" in room_1_1, cell (2, 3): the shape letter \"" + letter +
                                           "\" is past the last shape \"I\".");
    }
  }
  EXPECT_EQ(room->tiles[2][3], nullptr);
  EXPECT_EQ(KP_Tile::pool().size(), freeTiles);
}

TEST_F(TileAndMaterial, BadPlacementsAreRefusedBeforeATileIsTaken) {
  const std::size_t freeTiles = KP_Tile::pool().size();
  // The room has 20 columns and 15 rows, so column 20 and row 15 are the first ones outside it.
  // Shape 35 is likewise one past the last shape, 34.
  EXPECT_THROW(spikes.createTile(room, 20, 0, 1, 0), KP_Error);
  EXPECT_THROW(spikes.createTile(room, 0, 15, 1, 0), KP_Error);
  EXPECT_THROW(spikes.createTile(room, 0, 0, 35, 0), KP_Error);
  EXPECT_THROW(spikes.createTile(nullptr, 0, 0, 1, 0), KP_Error);
  RecordingMaterial unregistered{"Loose", "L", false, options};
  unregistered.mapOptions = nullptr;
  EXPECT_THROW(unregistered.createTile(room, 0, 0, 1, 0), KP_Error);
  EXPECT_EQ(KP_Tile::pool().size(), freeTiles);

  // Made after the pool count is checked, since creating a tile may take one from the pool.
  // Placing accepts an art index that the code letters cannot express, and only encoding it
  // throws.
  KP_Tile* tile = spikes.createTile(room, 0, 0, 1, 60);
  EXPECT_THROW(spikes.getTileCode(tile), KP_Error);  // art index 60 has no letter
}

TEST_F(TileAndMaterial, UnlinkingKeepsTheCellListWhole) {
  KP_Tile* a = spikes.createTile(room, 5, 5, 1, 0);
  KP_Tile* b = spikes.createTile(room, 5, 5, 1, 0);
  KP_Tile* c = spikes.createTile(room, 5, 5, 1, 0);  // list: c b a
  spikes.removeTile(b);
  EXPECT_EQ(c->next, a);
  EXPECT_EQ(a->prev, c);
  EXPECT_EQ(b->next, nullptr);
  EXPECT_EQ(b->prev, nullptr);
  EXPECT_NE(b->view, nullptr);  // removing leaves the view alone
  spikes.removeTile(c);
  EXPECT_EQ(room->tiles[5][5], a);
  EXPECT_EQ(a->prev, nullptr);
  spikes.removeTile(a);
  EXPECT_EQ(room->tiles[5][5], nullptr);
  // The room's lists no longer reach these tiles once they are unlinked, so the test has to give
  // them back itself.
  for (KP_Tile* t : {a, b, c}) t->dispose();
}

TEST_F(TileAndMaterial, ReleasingATileResetsItAndDropsItsBodysTileList) {
  KP_Tile* a = spikes.createTile(room, 1, 1, 2, 3);
  KP_Tile* b = spikes.createTile(room, 2, 1, 2, 3);
  auto& body = room->adoptBody(std::make_unique<rt::physics::Body>(rt::physics::BodyType::staticBody));
  body.record().tiles = std::vector<rt::Object*>{a, b};
  // Both tiles point at the body and its record lists both. Releasing one tile drops that whole
  // list but clears only its own pointer.
  a->body = b->body = &body;
  a->z = 7;
  a->isAdded = true;
  // Kept in a local because the tile's own view pointer is null after remove.
  RecordingTileView* view = viewOf(a);
  view->setAlpha(0.35);

  a->remove();
  EXPECT_TRUE(a->inFreeList());
  EXPECT_EQ(a->shapeIndex, 0u);
  EXPECT_EQ(a->tileIndex, 0u);
  EXPECT_EQ(a->x, 0u);
  EXPECT_EQ(a->z, 0u);
  EXPECT_FALSE(a->isAdded);
  EXPECT_EQ(a->view, nullptr);
  EXPECT_EQ(a->gpuView, nullptr);
  EXPECT_EQ(a->body, nullptr);
  // The bounds object stays with the pooled tile and is only zeroed, so it can still be read here.
  EXPECT_EQ(a->bounds->right, 0);
  EXPECT_TRUE(view->inFreeList());
  EXPECT_EQ(view->alpha(), 1);
  EXPECT_FALSE(body.record().tiles.has_value());
  EXPECT_EQ(b->body, &body);  // the other tile of the outline still points at it
  EXPECT_EQ(room->tiles[1][1], nullptr);

  EXPECT_EQ(KP_Tile::create(&spikes, room, 1, 0), a);  // last returned, first handed out
  a->dispose();
}

TEST_F(TileAndMaterial, UpdateKeepsItsOwnTilesAndReplacesOthers) {
  KP_Tile* tile = spikes.createTile(room, 4, 2, 4, 0);
  // Creating the tile may already have drawn it, so the test compares against this count rather
  // than against zero.
  const int redraws = viewOf(tile)->redraws;
  // The material matches the tile's own, so the same tile is changed in place and drawn once more.
  EXPECT_EQ(spikes.updateTile(tile, 5, 0), tile);
  EXPECT_EQ(tile->shapeIndex, 5u);
  EXPECT_EQ(viewOf(tile)->redraws, redraws + 1);
  EXPECT_EQ(viewOf(tile)->drawn, "Spikes_5");

  KP_Tile* below = ground.createTile(room, 4, 2, 1, 0);  // list: below tile
  RecordingTileView* oldView = viewOf(tile);
  // The tile belongs to spikes, so ground releases it and makes a new one. That one becomes the
  // head, in front of the tile that headed the cell before.
  KP_Tile* replaced = ground.updateTile(tile, 34, 0);
  EXPECT_NE(replaced, tile);
  EXPECT_TRUE(tile->inFreeList());
  // The new tile may have picked the released view out of the pool at once, so either outcome is
  // right.
  EXPECT_TRUE(oldView->inFreeList() || oldView == viewOf(replaced));
  EXPECT_EQ(room->tiles[4][2], replaced);
  EXPECT_EQ(replaced->next, below);
  EXPECT_EQ(replaced->material, &ground);
  EXPECT_EQ(ground.getTileCode(replaced), "AIa");
}

TEST_F(TileAndMaterial, BoundsFollowWhatTheViewNowShows) {
  KP_Tile* tile = ground.createTile(room, 0, 0, 1, 0);
  EXPECT_EQ(tile->bounds->getAsRectangle(), (rt::Rectangle{1040, 780, 52, 52}));
  ground.addTiles(1, {std::string("Big")});
  tile->update();
  // The picture starts 4 left of and 8 above the tile's position of 1040, 780 and measures 60 by
  // 70, so the bounds come from the view and not from the 52 by 52 cell.
  EXPECT_EQ(tile->bounds->getAsRectangle(), (rt::Rectangle{1036, 772, 60, 70}));
}

TEST_F(TileAndMaterial, ArtSlotsHoldNamesByArtIndex) {
  static const rt::ClassInfo spike{"Spike_Up", nullptr};
  static const rt::ClassInfo stones{"art.ground::Stones", nullptr};
  KP_SimpleTileMaterial simple("Plain", "P");
  EXPECT_FALSE(simple.shapes[4].has_value());
  simple.addTiles(4);
  ASSERT_TRUE(simple.shapes[4].has_value());
  EXPECT_EQ(simple.shapes[4]->size(), 1u);
  EXPECT_EQ(simple.artOf(4, 0), nullptr);  // the shape exists but shows no picture
  // The first name lands at art index 0, where the bare slot had its one blank entry. A null
  // reference keeps its place, so later names keep their index.
  simple.addTiles(4, {&spike, static_cast<const rt::ClassInfo*>(nullptr), &stones}, true);
  EXPECT_EQ(std::get<std::string>(*simple.artOf(4, 0)), "Spike_Up");
  EXPECT_EQ(simple.artOf(4, 1), nullptr);
  EXPECT_EQ(std::get<std::string>(*simple.artOf(4, 2)), "art.ground::Stones");
  EXPECT_EQ(simple.artOf(4, 3), nullptr);  // past the end of the slot
  EXPECT_EQ(simple.artOf(5, 0), nullptr);  // an empty slot
  // The flags are keyed by the shape index written as text, not by the number.
  EXPECT_TRUE(simple.randomizeFlags.at("4"));
  // Several pictures under one art index are refused here, while the compound material below takes
  // them.
  EXPECT_THROW(simple.addTiles(2, {std::vector<KP_ArtRef>{&spike}}), KP_Error);
  EXPECT_THROW(simple.addTiles(35), KP_Error);

  KP_CompoundTileMaterial compound("Ground", "A", true);
  compound.addTiles(1, {std::vector<KP_ArtRef>{&spike, std::string("Grass")}, std::string("Rock")});
  EXPECT_EQ(std::get<std::vector<std::string>>(*compound.artOf(1, 0)),
            (std::vector<std::string>{"Spike_Up", "Grass"}));
  EXPECT_EQ(std::get<std::string>(*compound.artOf(1, 1)), "Rock");
  compound.setTexture(stones);
  EXPECT_TRUE(compound.hasTexture);
  EXPECT_EQ(compound.textureName, "art.ground::Stones");
}

TEST_F(TileAndMaterial, TilesCompareByMaterialCodeShapeAndArt) {
  KP_Tile* tile = spikes.createTile(room, 0, 0, 4, 1);
  RecordingMaterial sameCode{"Spikes copy", "D", false, options};
  // The arguments are art index, then shape, the reverse of createTile. Another material object
  // with another name still matches, because its code is also D.
  EXPECT_TRUE(tile->equals(1, 4, &sameCode));
  EXPECT_FALSE(tile->equals(1, 4, &ground));
  EXPECT_FALSE(tile->equals(0, 4, &spikes));
  EXPECT_EQ(tile->toString(), "KP_Tile [Spikes, 4, 1]");
}

}  // namespace
